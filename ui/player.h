#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/timer.h"
#include "playback/line_start.h"
#include "playlist/added_names.h"
#include "playlist/file_dialogs.h"
#include "playlist/text_list.h"
#include "playlist/view_lines.h"
#include "ui/command_flags.h"
#include "ui/key_codes.h"
#include "ui/player_services.h"
#include "ui/slider_state.h"

// The player: every state holder, command, procedure and timer handler of the main window. The
// procedures call one another freely; each subsystem defines its members in a file of its own
// folder. Handlers keep the names the player has always used for them.
class Player {
public:
    explicit Player(const PlayerServices& services);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // --- State ---------------------------------------------------------------------------------

    TextList PathList;  // full path of every entry, exactly as it arrived
    // One DisplayLine per entry, same order, each made when first read.
    ViewLines ViewList{[this](int index) { return DisplayLine(index + 1, PathList.at(index)); }};

    // Numbers kept as decimal text, "" meaning no value (see number_text.h).
    std::string SelectedNumber;
    std::string TrackCount;
    std::string CurrentNumber;

    std::string TitleText;
    std::string CurrentPath;
    std::string RemainingSecondsText;
    std::string RemainingTimeText;
    std::string LastFilePath;
    std::string LastPlaylistPath;
    int TrackLengthMs = 0;

    SliderState VolumeSlider{0, 0, 255, true};
    SliderState PositionSlider{0, 0, 100, false};
    bool RemainingTimeVisible = true;

    CommandFlags Flags;

    // The playlist view's hint: never shown; failure handlers empty it.
    std::string ListBox1Hint;

    FileDialog OpenDialog1;  // Add
    FileDialog OpenDialog2;  // Open Play List
    FileDialog SaveDialog1;  // Save Play List

    Timer Timer1;  // end-of-track watcher
    Timer Timer2;  // position tracker
    Timer Timer3;  // skip-on-failure timer
    Timer Timer4;  // status refresher
    Timer Timer6;  // flag refresher
    Timer Timer7;  // remaining-time clock

    // --- Playlist model ------------------------------------------------------------------------

    // The numbered line that shows entry (1-based number) in the playlist view.
    std::string DisplayLine(int number, std::string_view entry) const;
    // Refills ViewList from PathList.
    void RebuildViewList();
    // Selects the line numbered CurrentNumber and runs the selection handler.
    void SelectCurrentLine();
    // Selects the line numbered number (0 or beyond the last line: none).
    void selectLineNumbered(long long number);
    // Copies a new selection of the playlist view into the player's state.
    void ListBox1Click();
    // Brings the selection back to the track last started on a right click.
    void ListBox1MouseUp(MouseButton button);
    // Deletes the selected entry.
    void Label6Click();
    // Re-selects the current track after a line above it was deleted.
    void Button12Click();
    // Re-selects the current track after a line at or below it was deleted.
    void Button13Click();
    // Re-selects after the current track itself was deleted.
    void Button14Click();
    // Empties the playlist.
    void Label9Click();
    // Sorts the playlist alphabetically, ignoring case.
    void Sort1Click();

    // --- Adding files --------------------------------------------------------------------------

    // Adds files chosen in the Add dialog.
    void Label3Click();
    // Adds files dropped on the playlist view, the media files below dropped folders and the
    // entries of dropped play lists, once they are read (NameExpansion).
    void DropFileTarget1Drop(const std::vector<std::string>& names);
    // Appends files, folders and play lists as a drop of them does and plays the first line
    // appended, as a click and a double click on it do: the program's arguments, a later start's
    // and the desktop's requests to open files.
    void OpenFiles(const std::vector<std::string>& names);

    // --- Playlist files ------------------------------------------------------------------------

    // Loads the automatic playlist into the playlist.
    void Button7Click();
    // Replaces the playlist with a play list file the user chooses.
    void OpenPlayList1Click();
    // Saves the playlist as a play list file the user chooses.
    void Save1Click();
    // Writes PathList to List.wl, unless this session must leave that file alone.
    void SaveAutoList();

    // --- Creation and closing ------------------------------------------------------------------

    // Restores the playlist, remembered paths and volume when the window is created.
    void FormCreate();
    // Tells the user, once the window shows, what became of a playlist that could not be read.
    void FormShow();
    // Sets the track count and the Clear and Next flags when the window is first activated.
    void FormActivate();
    // Saves the playlist and releases the media device when the window closes.
    void FormClose();
    // Unregisters the drop target when the window is destroyed.
    void FormDestroy();

    // --- Playback commands ---------------------------------------------------------------------

    // Plays the selected line.
    void Label2Click();
    // Pauses the playing track, or resumes the paused one.
    void Label4Click();
    // Stops playback.
    void Label5Click();
    // Stops and resets the device, the timers, the flags and the clock.
    void Button9Click();
    // Plays the line after the track last started, wrapping to the first.
    void Label15Click();
    // Plays the line before the track last started, wrapping to the last.
    void Label16Click();
    // Advances to the next line after a track has ended.
    void Button1Click();
    // Advances to the next line after a failed start.
    void Button4Click();
    // Plays the last line.
    void Button6Click();
    // Prev's fallback: clears the Pause and Stop flags.
    void Label1Click();
    // Clears the Stop, Pause, Next and Prev flags after a key command failed.
    void Button5Click();
    // Starts the position tracker and shows the position slider.
    void Button2Click();
    // Holds the position tracker while the user drags the position slider.
    void Slider2MouseDown();
    // Seeks to where the user released the position slider.
    void Slider2MouseUp();

    // --- Starts that arrive faster than files open -----------------------------------------------

    // While on, a start puts off opening its file until finishPendingOpen, so that a step that
    // follows at once (Next, Prev, Play, an opened file) replaces it and only the last of a burst
    // opens. It is on only for a handler that starts a line as its last act, and whoever turns it
    // on carries out the pending open before any other event.
    void deferOpens(bool on) { opensDeferred_ = on; }
    bool openPending() const { return pendingOpen_.has_value(); }
    // Opens and plays the line of the start whose open is pending.
    void finishPendingOpen();

    // --- Playback monitor ----------------------------------------------------------------------

    // Starts the next line when the device has stopped.
    void Timer1Timer();
    // Moves the position slider with the device.
    void Timer2Timer();
    // Tries the next line after a failed start.
    void Timer3Timer();
    // Refreshes the flags, the position slider's visibility and the tray hint.
    void Timer4Timer();
    // Refreshes the clock's visibility and the Del, Clear, Next and Prev flags.
    void Timer6Timer();
    // Counts the remaining time down.
    void Timer7Timer();
    // Re-arms the end-of-track watcher unless the last line plays.
    void Button10Click();

    // --- Commands, keys and menus --------------------------------------------------------------

    // Prev button.
    void SpeedButton5Click();
    // Play button.
    void SpeedButton1Click();
    // Next button.
    void SpeedButton4Click();
    // Pause button.
    void SpeedButton2Click();
    // Stop button.
    void SpeedButton3Click();
    // ">" button: hides the player to the tray.
    void SpeedButton8Click();
    // ">>" button: minimises the player.
    void SpeedButton7Click();
    // "x" button: removes the tray icon and closes the player.
    void SpeedButton6Click();
    // "Menu" button: opens the main menu.
    void DsFancyButton1Click();
    // Opens the main menu at the pointer.
    void Label14Click();
    // The context-menu key in the playlist view or on a slider: opens the main menu below the
    // Menu button.
    void ContextMenuKeyDown();
    // Double click in the playlist view: plays the line.
    void ListBox1DblClick();
    // Key pressed in the playlist view.
    void ListBox1KeyDown(int key);
    // Key released on the volume slider.
    void Slider1KeyUp(int key);
    // Key released on the position slider.
    void Slider2KeyUp(int key);
    // Whether key's command starts a line (Play, Next, Prev), so that it may replace a start whose
    // open is pending.
    static bool keyStartsLine(int key);

    // Main menu items.
    void Add1Click();
    void VolumeControl2Click();
    void Del1Click();
    void Clear1Click();
    void Abuot1Click();
    void Exit1Click();
    // Tray menu items.
    void Exit2Click();
    void Next1Click();
    void Previous1Click();
    void Pause1Click();
    void Stop1Click();
    void Show1Click();

    // --- Tray icon, volume ---------------------------------------------------------------------

    // Minimises the player, removing the tray icon.
    void Label8Click();
    // Hides the player to the tray.
    void Label19Click();
    // Double click on the tray icon: shows the player.
    void CoolTrayIcon1DblClick();
    // Button pressed on the tray icon: the right button opens the tray menu.
    void CoolTrayIcon1MouseDown(MouseButton button);
    // Sets the tray icon's tooltip from the title.
    void RefreshTrayHint();
    // Sets the volume slider; the change handler runs when the stored value changes.
    void SetVolumeSliderValue(int value);
    // Sets the volume from the volume slider.
    void Slider1ValueChange();

    // --- Guarded blocks ------------------------------------------------------------------------

    // Runs a guarded block: the first failing step ends it, the failure is swallowed and the
    // playlist view's hint emptied. Returns whether the block ran to its end.
    template <class Block>
    bool guarded(Block&& block) {
        return guarded(block, [] {});
    }
    // As above, with a reaction of the caller's own to a failure.
    template <class Block, class OnFailure>
    bool guarded(Block&& block, OnFailure&& onFailure) {
        try {
            block();
            return true;
        } catch (const std::exception&) {
            ListBox1Hint.clear();
            onFailure();
            return false;
        }
    }

    const PlayerServices& services() const { return services_; }

private:
    // Playback: Next's and Prev's first block, the flags they set, and the start of the line
    // selected in the playlist view.
    void selectTrackLastStarted();
    // Adding files: the steps of Drop once the names are expanded; returns why lines of play
    // lists were left out.
    std::vector<std::string> appendAdded(AddedEntries& added);
    // Adding files: what a request's result does, but once the window is closing only the
    // append of its entries, so that nothing is opened, played or said at the close.
    std::function<void(AddedEntries)> unlessClosing(std::function<void(AddedEntries)> done);
    void setStepFlags();
    void playSelectedLine();
    // Play's second block: opens and plays the line start took.
    void openLine(const LineStart& start, const std::vector<LineStart>& passedOver);
    // The writes a failed open does not overwrite stay as the starts passed over for it left
    // them: the length of the last one whose file opens, the clock on and the position slider
    // shown.
    void keepWhatPassedOverStartsLeft(const std::vector<LineStart>& passedOver,
                                      const LineStart& failed);

    // Saves the playlist soon after it changed, so that a crash keeps the changes.
    void autoListTimerTimer();

    PlayerServices services_;
    // The window is closing: the names already taken are appended before the save, and no more.
    bool closing_ = false;
    bool opensDeferred_ = false;
    // The start whose open is put off, and the starts it replaced that were never opened, oldest
    // first. The playlist's lines do not change while an open is pending: every event but a step
    // carries it out first, and a step that changes the lines starts a line of its own.
    std::optional<LineStart> pendingOpen_;
    std::vector<LineStart> passedOver_;
    // List.wl could be neither read nor moved aside at the start: this session must not replace
    // it.
    bool leaveAutoListFile_ = false;
    // What the user is told when the window first shows about a List.wl that could not be read.
    std::string autoListNotice_;
    // Keeps List.wl in step with PathList between the start and the close.
    Timer autoListTimer_;
    // The PathList version List.wl holds, and whether a tick has seen the list differ from it.
    std::uint64_t savedListVersion_ = 0;
    bool listChangeSeen_ = false;
};
