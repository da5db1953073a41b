#pragma once

// Registers the localized text component type.
void RegisterLocalizationComponents();
