#pragma once
// The program's version (keep in step with project() in CMakeLists.txt) and its fixed titles.
#include <QString>

namespace quintora {

inline constexpr int VersioneMaggiore = 3;
inline constexpr int VersioneMinore = 3;
inline constexpr int VersioneRevisione = 55;

// "3.3.55": major, minor and revision joined by points.
inline QString VersioneProgramma() {
    return QStringLiteral("%1.%2.%3").arg(VersioneMaggiore).arg(VersioneMinore).arg(VersioneRevisione);
}

inline const QString TitoloSenzaNome = QStringLiteral("Quintora 3.0 - sistema senza nome");

} // namespace quintora
