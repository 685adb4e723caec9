#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace platform {

namespace {

const QStringList& StandIns(const QString& family) {
    static const QStringList sans{"Nimbus Sans", "DejaVu Sans", "FreeSans"};
    static const QStringList serif{"Nimbus Roman", "DejaVu Serif", "FreeSerif"};
    static const QStringList none;
    static const QHash<QString, const QStringList*> table{
        {"Tahoma", &sans},          {"MS Sans Serif", &sans}, {"Segoe UI", &sans},
        {"Adobe Fan Heiti Std B", &sans}, {"Segoe Print", &serif}, {"Segoe Script", &serif},
        {"Times New Roman", &serif}, {"Georgia", &serif},     {"Vladimir Script", &serif},
    };
    const auto it = table.find(family);
    return it == table.end() ? none : **it;
}

}  // namespace

void SubstituteFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* family : {"Tahoma", "MS Sans Serif", "Segoe UI", "Adobe Fan Heiti Std B", "Segoe Print",
                               "Segoe Script", "Times New Roman", "Georgia", "Vladimir Script"})
        QFont::insertSubstitutions(family, StandIns(family));
}

QString InstalledFamily(const QString& family) {
    static QHash<QString, QString> resolved;
    const auto it = resolved.constFind(family);
    if (it != resolved.constEnd()) return *it;
    QString result = family;
    if (!QFontDatabase::hasFamily(family)) {
        for (const QString& standIn : StandIns(family))
            if (QFontDatabase::hasFamily(standIn)) {
                result = standIn;
                break;
            }
    }
    resolved.insert(family, result);
    return result;
}

}  // namespace platform
