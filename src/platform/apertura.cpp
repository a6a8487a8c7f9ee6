/*
 * Opens a file through a function installed with InstallaApertura, or, when none is installed,
 * through QDesktopServices with a local-file URL.
 */
#include "platform/apertura.h"

#include <QDesktopServices>
#include <QUrl>

namespace quintora {
namespace {
std::function<bool(const QString&)>& aperturaInstallata() {
    // An empty function tests false, so the desktop opening is used until something is installed.
    static std::function<bool(const QString&)> f;
    return f;
}
} // namespace

bool ApriConProgrammaAssociato(const QString& percorso) {
    if (aperturaInstallata()) return aperturaInstallata()(percorso);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}

void InstallaApertura(std::function<bool(const QString&)> apertura) { aperturaInstallata() = std::move(apertura); }

} // namespace quintora
