#pragma once

// Registers the social screens' component types (the exit confirmation).
void RegisterSocialComponents();
