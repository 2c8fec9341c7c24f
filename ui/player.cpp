#include "ui/player.h"

#include "platform/timer.h"
#include "playlist/added_names.h"

Player::Player(const PlayerServices& services)
    : Timer1(services.timers, [this] { Timer1Timer(); }),
      Timer2(services.timers, [this] { Timer2Timer(); }),
      Timer3(services.timers, [this] { Timer3Timer(); }),
      Timer4(services.timers, [this] { Timer4Timer(); }),
      Timer6(services.timers, [this] { Timer6Timer(); }),
      Timer7(services.timers, [this] { Timer7Timer(); }),
      services_(services),
      autoListTimer_(services.timers, [this] { autoListTimerTimer(); }) {
    OpenDialog1.title = "Open File(s)";
    OpenDialog1.filters = {
        {"All Supported Formats", mediaFilePatterns()},
        {"All Files ", "*.*"},
        {"*.wav", "*.wav"},
        {"*.au", "*.au"},
        {"*.snd", "*.snd"},
        {"*.mp3", "*.mp3"},
        {"*.avi;*.mpeg;*.mpg", "*.avi;*.mpeg;*.mpg"},
        {"*.wmv", "*.wmv"},
    };
    OpenDialog1.multipleSelection = true;

    OpenDialog2.title = "Open Play List";
    OpenDialog2.filters = {{playListFilePatterns(), playListFilePatterns()}};

    SaveDialog1.title = "Save Play List";
    SaveDialog1.filters = {{"*.wls", "*.wls"}};
    SaveDialog1.fileName = "PlayList";
    SaveDialog1.defaultExtension = "wls";
    SaveDialog1.saving = true;

    Timer4.setEnabled(true);
    Timer6.setEnabled(true);
}
