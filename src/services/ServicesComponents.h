#pragma once

// Registers the publisher layer's component types (the advert card).
void RegisterServicesComponents();
