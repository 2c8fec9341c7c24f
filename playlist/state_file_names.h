#pragma once

// The player's own files, by their names in the state directory.
inline constexpr char AutoListFile[] = "List.wl";             // the playlist kept across restarts
inline constexpr char kLastFilePathFile[] = "Dir.ini";        // the Add dialog's last file
inline constexpr char kLastPlaylistPathFile[] = "Plst2.ini";  // the last play list opened
