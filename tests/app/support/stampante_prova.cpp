/*
 * Carries out the recording printer's print jobs and the image helpers the tests compare pages
 * with. The constructor works out the page in millimetres from its pixels and dpi and installs the
 * printer, and the destructor uninstalls it. stampaPagina plays each page into a numbered PDF in
 * the temporary folder. Through RiproduciPagina's callback it logs each operation's rectangle in
 * device pixels, then appends the job to lavori. ImmaginePagina renders a page over white, and
 * DifferenzaImmagini measures how many grey pixels differ between two such renderings.
 */
#include "support/stampante_prova.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace quintora::prova {

// The pointer points into operazioni, so it is good only until that vector is resized.
const OperazioneStampata* LavoroStampa::testo(const QString& t) const {
    for (const auto& op : operazioni)
        if ((op.tipo == OperazionePagina::Tipo::Testo || op.tipo == OperazionePagina::Tipo::TestoRiquadro) &&
            op.testo == t)
            return &op;
    return nullptr;
}

std::vector<const OperazioneStampata*> LavoroStampa::tutte(OperazionePagina::Tipo tipo) const {
    std::vector<const OperazioneStampata*> r;
    for (const auto& op : operazioni)
        if (op.tipo == tipo) r.push_back(&op);
    return r;
}

StampanteRegistratrice::StampanteRegistratrice(std::int32_t larghezza, std::int32_t altezza, double dpi) {
    misure_.larghezzaPx = larghezza;
    misure_.altezzaPx = altezza;
    misure_.dpiX = misure_.dpiY = dpi;
    // With the defaults, 4800 px at 600 dpi gives 4800 * 25.4 / 600 = 203.2 mm of width, and 6600
    // px gives 279.4 mm of height.
    misure_.larghezzaMm = larghezza * 25.4 / dpi;
    misure_.altezzaMm = altezza * 25.4 / dpi;
    // The paper is 10 mm larger than the printable area in each dimension.
    misure_.cartaLarghezzaMm = misure_.larghezzaMm + 10;
    misure_.cartaAltezzaMm = misure_.altezzaMm + 10;
    InstallaStampante(this);
}

StampanteRegistratrice::~StampanteRegistratrice() { InstallaStampante(nullptr); }

bool StampanteRegistratrice::stampaPagina(const PaginaRegistrata& pagina, const QString& titolo, QString& errore) {
    if (!presente) {
        errore = MsgNessunaStampante;
        return false;
    }
    LavoroStampa lavoro;
    lavoro.pagina = pagina;
    lavoro.titolo = titolo;
    // The number is the count of recorded jobs plus one, so the first job writes lavoro-1.pdf. A
    // job that fails records nothing, and the next job reuses its name.
    lavoro.pdf = cartella_.filePath(QStringLiteral("lavoro-%1.pdf").arg(lavori.size() + 1));
    QPdfWriter pdf(lavoro.pdf);
    // The PDF's resolution is the printer's dpi, so the pixel rectangle given to RiproduciPagina
    // fills the millimetre page exactly, with zero margins putting the origin at its top-left
    // corner.
    pdf.setResolution(int(misure_.dpiX));
    pdf.setPageSize(QPageSize(QSizeF(misure_.larghezzaMm, misure_.altezzaMm), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(titolo);
    QPainter painter;
    if (!painter.begin(&pdf)) {
        errore = QStringLiteral("PDF non scrivibile");
        return false;
    }
    // The target is the whole printable area in device pixels, so every logged rectangle is in the
    // printer's own coordinates.
    RiproduciPagina(pagina, painter, QRectF(0, 0, misure_.larghezzaPx, misure_.altezzaPx),
                    [&lavoro](const OperazionePagina& op, const QRectF& r) {
                        lavoro.operazioni.push_back({op.tipo, op.testo, r});
                    });
    painter.end();
    lavori.push_back(std::move(lavoro));
    return true;
}

QImage StampanteRegistratrice::immagine(const PaginaRegistrata& pagina, double scala) const {
    // At the default scala of 0.25, the 4800 x 6600 printer gives a 1200 x 1650 image.
    return ImmaginePagina(pagina, QSize(int(misure_.larghezzaPx * scala), int(misure_.altezzaPx * scala)));
}

QImage ImmaginePagina(const PaginaRegistrata& pagina, QSize dimensione) {
    QImage img(dimensione, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    RiproduciPagina(pagina, p, QRectF(QPointF(0, 0), QSizeF(dimensione)));
    p.end();
    return img;
}

double DifferenzaImmagini(const QImage& a, const QImage& b, int tolleranza) {
    // Images of different sizes, or a null first image, count as entirely different.
    if (a.size() != b.size() || a.isNull()) return 1.0;
    // Comparing in grey makes colour differences count only by brightness: with tolleranza 64,
    // levels 255 and 180 differ by 75 and are counted, while 255 and 200 differ by 55 and are not.
    const QImage x = a.convertToFormat(QImage::Format_Grayscale8), y = b.convertToFormat(QImage::Format_Grayscale8);
    long diverse = 0;
    for (int r = 0; r < x.height(); ++r) {
        const uchar* px = x.constScanLine(r);
        const uchar* py = y.constScanLine(r);
        for (int c = 0; c < x.width(); ++c)
            if (std::abs(int(px[c]) - int(py[c])) > tolleranza) ++diverse;
    }
    return double(diverse) / (double(x.width()) * x.height());
}

} // namespace quintora::prova
