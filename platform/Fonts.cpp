#include "platform/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace platform {

namespace {

// Each Windows family the windows name, with its stand-ins, best first: a metric-compatible
// face where Debian has one (the same widths and line step, so laid-out text keeps its
// lines), else the closest face that covers Cyrillic. Only TrueType/OpenType families are
// named: families that also come as Type 1 files may be loaded from those, which is slower.
struct StandIn {
    const char* family;
    QStringList faces;
};
const StandIn kStandIns[] = {
    {"Tahoma", {"Tahoma", "DejaVu Sans", "Liberation Sans"}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    {"Segoe UI", {"Liberation Sans", "DejaVu Sans"}},
    {"Arial", {"Liberation Sans", "DejaVu Sans"}},
    {"Adobe Fan Heiti Std B", {"Liberation Sans", "DejaVu Sans"}},
    {"Segoe Print", {"Liberation Sans", "DejaVu Sans"}},
    {"Segoe Script", {"Liberation Serif", "DejaVu Serif"}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    {"Georgia", {"Liberation Serif", "DejaVu Serif"}},
    // A chancery script of URW's: narrow enough for the captions written in Vladimir Script.
    {"Vladimir Script", {"Z003", "Liberation Serif", "DejaVu Serif"}},
};

// Debian's fonts-wine ships a Tahoma-compatible face (with Cyrillic) outside the folders the
// font configuration searches; the program registers it for itself.
const char* const kWineTahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

// Windows family -> installed family, worked out once against one list of the installed ones.
const QHash<QString, QString>& Resolved() {
    static const QHash<QString, QString> table = [] {
        QSet<QString> installed;
        for (const QString& f : QFontDatabase::families()) {
            installed.insert(f);
            // A family that several foundries ship is listed as "Name [foundry]".
            const qsizetype foundry = f.indexOf(" [");
            if (foundry > 0) installed.insert(f.left(foundry));
        }
        if (!installed.contains("Tahoma")) {
            for (const char* file : kWineTahomaFiles) {
                if (!QFile::exists(file)) continue;
                const int id = QFontDatabase::addApplicationFont(file);
                for (const QString& f : QFontDatabase::applicationFontFamilies(id)) installed.insert(f);
            }
        }
        QHash<QString, QString> out;
        for (const StandIn& s : kStandIns) {
            QString pick = s.family;
            for (const QString& face : s.faces)
                if (installed.contains(face)) {
                    pick = face;
                    break;
                }
            out.insert(s.family, pick);
            // Also for a font asked for by its Windows name alone.
            if (pick != s.family) QFont::insertSubstitution(s.family, pick);
        }
        return out;
    }();
    return table;
}

}  // namespace

QString InstalledFamily(const QString& family) { return Resolved().value(family, family); }

}  // namespace platform
