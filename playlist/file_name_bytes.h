#pragma once

#include <string>

class QString;

// The bytes of a path that a file dialog gives as text. A file name on Linux is bytes; one that
// is not valid UTF-8 does not survive the trip through text, so each part of the path that does
// not exist as encoded is looked up among its folder's real names. A part found nowhere (a new
// file to be saved) is taken as encoded.
std::string fileNameBytes(const QString& path);
