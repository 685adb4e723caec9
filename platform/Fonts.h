#pragma once
// The windows name Windows font families; these map them to installed families that cover
// Cyrillic and have about the same widths, so laid-out text keeps its lines.
#include <QString>

namespace platform {

// The installed family that stands for `family`: the first installed one of its stand-ins
// (Tahoma itself, from Debian's fonts-wine, for Tahoma), or `family` when it has none. Asking
// Qt for that family directly spares it the search through its fallbacks at every font it
// loads. The first call also registers the whole mapping with Qt, for a font asked for by
// its Windows name: every font the layer makes asks here first.
QString InstalledFamily(const QString& family);

}  // namespace platform
