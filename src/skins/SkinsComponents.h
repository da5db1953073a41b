#pragma once

// Registers the skins', store's and event's component types.
void RegisterSkinsComponents();
