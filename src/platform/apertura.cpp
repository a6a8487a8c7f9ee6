#include "platform/apertura.h"

#include <QDesktopServices>
#include <QUrl>

namespace quintora {
namespace {
std::function<void(const QString&)>& aperturaInstallata() {
    static std::function<void(const QString&)> f;
    return f;
}
} // namespace

void ApriConProgrammaAssociato(const QString& percorso) {
    if (aperturaInstallata()) {
        aperturaInstallata()(percorso);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}

void InstallaApertura(std::function<void(const QString&)> apertura) { aperturaInstallata() = std::move(apertura); }

} // namespace quintora
