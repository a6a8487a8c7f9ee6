/*
 * Holds the printer the program uses, the installed one or else a static StampanteSistema, and
 * gives the system's default printer its measures and one-page print jobs. Each call of misure()
 * and stampaPagina() opens the default printer afresh with the chosen orientation, so a changed
 * default is seen by the next call.
 */
#include "platform/stampante.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace quintora {
namespace {

// Not owned; null selects the static StampanteSistema.
Stampante* installata_ = nullptr;

// Null when no default printer exists; an orientation other than 1 or 2 (such as the initial 0)
// keeps the printer's own.
std::unique_ptr<QPrinter> apriStampante(int orientamento) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    auto p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Not full page: painter coordinates start at the top-left of the printable area, not of the
    // paper.
    p->setFullPage(false);
    if (orientamento == 1) p->setPageOrientation(QPageLayout::Portrait);
    else if (orientamento == 2) p->setPageOrientation(QPageLayout::Landscape);
    return p;
}

} // namespace

void InstallaStampante(Stampante* stampante) { installata_ = stampante; }

Stampante& StampanteCorrente() {
    static StampanteSistema sistema;
    return installata_ ? *installata_ : sistema;
}

QString TitoloLavoro(const QString& cosa) { return QStringLiteral("Quintora 3.0 - ") + cosa; }

bool StampanteSistema::installata() { return !QPrinterInfo::defaultPrinter().isNull(); }

MisureStampante StampanteSistema::misure() {
    MisureStampante m;
    auto p = apriStampante(orientamento_);
    if (!p) return m;
    // A resolution of 0 or less falls back to 600 dpi.
    const int dpi = p->resolution() > 0 ? p->resolution() : 600;
    const QPageLayout layout = p->pageLayout();
    const QRect area = layout.paintRectPixels(dpi);
    const QRectF areaMm = layout.paintRect(QPageLayout::Millimeter);
    const QRectF cartaMm = layout.fullRect(QPageLayout::Millimeter);
    m.larghezzaPx = area.width();
    m.altezzaPx = area.height();
    m.dpiX = m.dpiY = dpi;
    m.larghezzaMm = areaMm.width();
    m.altezzaMm = areaMm.height();
    m.cartaLarghezzaMm = cartaMm.width();
    m.cartaAltezzaMm = cartaMm.height();
    m.orientamento = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    return m;
}

void StampanteSistema::impostaOrientamento(int orientamento) {
    // Any other value is ignored, so the printer's own orientation stays until 1 or 2 is set.
    if (orientamento == 1 || orientamento == 2) orientamento_ = orientamento;
}

bool StampanteSistema::stampaPagina(const PaginaRegistrata& pagina, const QString& titolo, QString& errore) {
    auto p = apriStampante(orientamento_);
    if (!p) {
        errore = MsgNessunaStampante;
        return false;
    }
    p->setDocName(titolo);
    p->setCreator(QStringLiteral("Quintora 3.0"));
    QPainter painter;
    if (!painter.begin(p.get())) {
        errore = QStringLiteral("La stampante non accetta il lavoro di stampa.");
        return false;
    }
    // The printable area at the printer's own resolution: the recorded page is stretched over it
    // from (0, 0).
    const QRect area = p->pageLayout().paintRectPixels(p->resolution());
    RiproduciPagina(pagina, painter, QRectF(0, 0, area.width(), area.height()));
    if (!painter.end()) {
        errore = QStringLiteral("Il lavoro di stampa non è stato completato.");
        return false;
    }
    return true;
}

} // namespace quintora
