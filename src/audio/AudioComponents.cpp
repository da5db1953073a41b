/*
 * Makes TazzoAudio known to the engine under the type name "TazzoAudio".
 */
#include "audio/AudioComponents.h"

#include "audio/TazzoAudio.h"
#include "engine/Fields.h"

void RegisterAudioComponents() {
    eng::RegisterComponent<TazzoAudio>("TazzoAudio");
}
