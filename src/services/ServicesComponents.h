#pragma once

// Registers the studio services' and the publisher layer's component types (the studio's
// beacon, the consent popup, the advert card).
void RegisterServicesComponents();
