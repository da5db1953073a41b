#pragma once

// Registers the social screens' component types (the exit confirmation, the options and rate-us popups).
void RegisterSocialComponents();
