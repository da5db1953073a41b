#pragma once

// Registers the sound player's component type.
void RegisterAudioComponents();
