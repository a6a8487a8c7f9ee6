/*
 * Records of a printed page (its width and height in page units and a list of drawing operations)
 * are turned into bytes and back, and replayed onto a QPainter scaled into any destination
 * rectangle. Serialisation writes a header (signature, width, height, count) and then, for each
 * operation, its type byte followed by only the fields that type uses; deserialisation reads the
 * same layout back. Replay keeps its own current pen, brush, text colour, alignment and text
 * angle, which the state operations change and the drawing operations use. FontDiPagina turns a
 * recorded font into a QFont through a cache shared by every call.
 */
#include "platform/pagina_stampa.h"

#include <QBuffer>
#include <QDataStream>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace quintora {
namespace {

constexpr quint32 FirmaPagina = 0x51504731;  // "QPG1"

// Colours are packed as 0x00BBGGRR, the layout ColoreRgb builds: ColoreRgb(255, 0, 0) gives 0xFF,
// which this reads back as pure red.
QColor colore(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Any value outside 1 to 5, including 0 and negatives, gives a solid line.
Qt::PenStyle stilePenna(std::int32_t stile) {
    switch (stile) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

int flagsQt(std::int32_t formato) {
    int f = 0;
    // Right alignment wins when both right and centre are set, and neither gives left.
    if (formato & DtDestra) f |= Qt::AlignRight;
    else if (formato & DtCentro) f |= Qt::AlignHCenter;
    else f |= Qt::AlignLeft;
    // Bottom and vertical centring apply only together with DtRigaSingola; any other text is
    // aligned to the top, e.g. DtRigaSingola|DtCentroVerticale|DtCentro gives
    // AlignHCenter|AlignVCenter.
    if ((formato & DtRigaSingola) && (formato & DtBasso)) f |= Qt::AlignBottom;
    else if ((formato & DtRigaSingola) && (formato & DtCentroVerticale)) f |= Qt::AlignVCenter;
    else f |= Qt::AlignTop;
    if (formato & DtSpezzaParole) f |= Qt::TextWordWrap;
    if (formato & DtNonTagliare) f |= Qt::TextDontClip;
    return f;
}

// The name is lower-cased, so names differing only in case share one cache entry; the four style
// flags are written as one run of digits, e.g. "arial|50|1000|0" for bold Arial of cell 50 at
// angle 0.
QString chiaveFont(const CaratterePagina& c) {
    return QStringLiteral("%1|%2|%3%4%5%6|%7")
        .arg(c.nome.toLower())
        .arg(c.cella)
        .arg(int(c.grassetto))
        .arg(int(c.corsivo))
        .arg(int(c.sottolineato))
        .arg(int(c.barrato))
        .arg(c.angolo);
}

} // namespace

std::uint32_t ColoreRgb(int rosso, int verde, int blu) {
    return std::uint32_t(rosso & 0xFF) | (std::uint32_t(verde & 0xFF) << 8) | (std::uint32_t(blu & 0xFF) << 16);
}

QFont FontDiPagina(const CaratterePagina& c) {
    static QHash<QString, QFont> cache;
    const QString chiave = chiaveFont(c);
    if (auto it = cache.constFind(chiave); it != cache.constEnd()) return *it;
    // An empty name falls back to a generic sans font, though its cache key stays distinct from
    // one named "Sans Serif".
    QFont f(c.nome.isEmpty() ? QStringLiteral("Sans Serif") : c.nome);
    f.setBold(c.grassetto);
    f.setItalic(c.corsivo);
    f.setUnderline(c.sottolineato);
    f.setStrikeOut(c.barrato);
    f.setHintingPreference(QFont::PreferNoHinting);
    const int cella = std::max(1, c.cella);
    f.setPixelSize(cella);
    // The platform's height is the character cell; Qt's pixel size is the em: scale it so that
    // ascent + descent fill the cell.
    const QFontMetricsF m(f);
    const double alto = m.ascent() + m.descent();
    if (alto > 0) f.setPixelSize(std::max(1, int(std::lround(cella * cella / alto))));
    // The angle is part of the key but is not applied to the font; replay rotates the painter
    // instead.
    cache.insert(chiave, f);
    return f;
}

QByteArray PaginaRegistrata::serializza() const {
    QByteArray dati;
    // The reservation is only an estimate of 24 bytes per operation; QByteArray grows past it as
    // needed.
    dati.reserve(int(operazioni.size()) * 24 + 16);
    QDataStream s(&dati, QIODevice::WriteOnly);
    s << FirmaPagina << qint32(larghezza) << qint32(altezza) << quint32(operazioni.size());
    for (const OperazionePagina& op : operazioni) {
        s << quint8(op.tipo);
        using T = OperazionePagina::Tipo;
        switch (op.tipo) {
        case T::Carattere: {
            const CaratterePagina& c = op.carattere;
            // Bit 0 is bold, bit 1 italic, bit 2 underline, bit 3 strikeout; deserializza reads
            // the same bits back.
            const quint8 flag = quint8(c.grassetto) | quint8(c.corsivo << 1) | quint8(c.sottolineato << 2) |
                                quint8(c.barrato << 3);
            s << c.nome << qint32(c.cella) << flag << qint32(c.angolo);
            break;
        }
        // A pen stores its width in x1, next to its colour and style.
        case T::Penna: s << qint32(op.valore) << qint32(op.x1) << qint32(op.stile); break;
        case T::Pennello: s << qint32(op.valore) << qint32(op.stile); break;
        case T::ColoreTesto:
        case T::SfondoTesto:
        case T::Allineamento: s << qint32(op.valore); break;
        case T::Testo: s << qint32(op.x1) << qint32(op.y1) << op.testo; break;
        case T::TestoRiquadro:
            s << qint32(op.x1) << qint32(op.y1) << qint32(op.x2) << qint32(op.y2) << qint32(op.valore) << op.testo;
            break;
        case T::Linea:
        case T::Rettangolo:
        case T::Ellisse: s << qint32(op.x1) << qint32(op.y1) << qint32(op.x2) << qint32(op.y2); break;
        case T::Immagine: s << qint32(op.x1) << qint32(op.y1) << qint32(op.x2) << qint32(op.y2) << op.immagine; break;
        }
    }
    return dati;
}

// The result is built in a local page and moved into `pagina` only after every operation has been
// read, so on a false return the caller's page is left as it was.
bool PaginaRegistrata::deserializza(const QByteArray& dati, PaginaRegistrata& pagina) {
    QDataStream s(dati);
    quint32 firma = 0, numero = 0;
    qint32 larghezza = 0, altezza = 0;
    s >> firma >> larghezza >> altezza >> numero;
    // A truncated header, or one that does not start with the signature, is refused before
    // anything else is read.
    if (s.status() != QDataStream::Ok || firma != FirmaPagina) return false;
    PaginaRegistrata p;
    p.larghezza = larghezza;
    p.altezza = altezza;
    // The reservation is capped at 2^20 operations so a damaged count cannot demand a huge
    // allocation up front; the loop still stops at the first read error.
    p.operazioni.reserve(std::min<quint32>(numero, 1u << 20));
    for (quint32 i = 0; i < numero; ++i) {
        OperazionePagina op;
        quint8 tipo = 0;
        s >> tipo;
        using T = OperazionePagina::Tipo;
        // A type byte above Immagine's value is refused, because the switch below has no case for
        // it.
        if (tipo > quint8(T::Immagine)) return false;
        op.tipo = T(tipo);
        qint32 a = 0, b = 0, c = 0, d = 0, e = 0;
        switch (op.tipo) {
        case T::Carattere: {
            quint8 flag = 0;
            s >> op.carattere.nome >> a >> flag >> b;
            op.carattere.cella = a;
            op.carattere.grassetto = flag & 1;
            op.carattere.corsivo = flag & 2;
            op.carattere.sottolineato = flag & 4;
            op.carattere.barrato = flag & 8;
            op.carattere.angolo = b;
            break;
        }
        case T::Penna: s >> a >> b >> c; op.valore = a; op.x1 = b; op.stile = c; break;
        case T::Pennello: s >> a >> b; op.valore = a; op.stile = b; break;
        case T::ColoreTesto:
        case T::SfondoTesto:
        case T::Allineamento: s >> a; op.valore = a; break;
        case T::Testo: s >> a >> b >> op.testo; op.x1 = a; op.y1 = b; break;
        case T::TestoRiquadro:
            s >> a >> b >> c >> d >> e >> op.testo;
            op.x1 = a; op.y1 = b; op.x2 = c; op.y2 = d; op.valore = e;
            break;
        case T::Linea:
        case T::Rettangolo:
        case T::Ellisse: s >> a >> b >> c >> d; op.x1 = a; op.y1 = b; op.x2 = c; op.y2 = d; break;
        case T::Immagine: s >> a >> b >> c >> d >> op.immagine; op.x1 = a; op.y1 = b; op.x2 = c; op.y2 = d; break;
        }
        // Reading past the end of the data sets the stream status, so a record cut short is
        // refused here rather than added half-filled.
        if (s.status() != QDataStream::Ok) return false;
        p.operazioni.push_back(std::move(op));
    }
    pagina = std::move(p);
    return true;
}

void RiproduciPagina(const PaginaRegistrata& pagina, QPainter& painter, const QRectF& destinazione,
                     const OsservatoreRiproduzione& osservatore) {
    // A page with no positive width or height draws nothing and reports nothing to the observer.
    if (pagina.larghezza <= 0 || pagina.altezza <= 0) return;
    painter.save();
    painter.translate(destinazione.topLeft());
    // Page units map onto the destination, e.g. a 1000 by 1414 page into a 500 by 707 rectangle is
    // scaled by 0.5 both ways.
    painter.scale(destinazione.width() / pagina.larghezza, destinazione.height() / pagina.altezza);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // The starting state of a recording: black solid pen of width 0, white brush, black text on an
    // opaque white background, alignment left and top.
    QPen penna(Qt::black, 0, Qt::SolidLine);
    // A cosmetic pen of width 0 stays one device pixel wide whatever the scale.
    penna.setCosmetic(true);
    QBrush pennello(Qt::white);
    QColor coloreTesto(Qt::black);
    std::int32_t allineamento = 0;
    std::int32_t angolo = 0;
    painter.setPen(penna);
    painter.setBrush(pennello);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QBrush(Qt::white));
    painter.setFont(FontDiPagina(CaratterePagina{QStringLiteral("Sans Serif"), 50}));

    // Taken after the scaling, so the observer gets each operation's rectangle in device
    // coordinates rather than page units.
    const QTransform verso = painter.combinedTransform();
    auto segnala = [&](const OperazionePagina& op, QPointF a, QPointF b) {
        if (osservatore) osservatore(op, QRectF(verso.map(a), verso.map(b)));
    };

    using T = OperazionePagina::Tipo;
    for (const OperazionePagina& op : pagina.operazioni) {
        switch (op.tipo) {
        case T::Carattere:
            painter.setFont(FontDiPagina(op.carattere));
            angolo = op.carattere.angolo;
            break;
        case T::Penna:
            // A width of 0 becomes cosmetic as above; any other width is in page units and scales
            // with the page.
            penna = QPen(colore(std::uint32_t(op.valore)), op.x1, stilePenna(op.stile));
            penna.setCosmetic(op.x1 == 0);
            break;
        case T::Pennello:
            // A brush style of 0 means no fill; any other style fills solid in the given colour.
            pennello = op.stile ? QBrush(colore(std::uint32_t(op.valore))) : QBrush(Qt::NoBrush);
            break;
        case T::ColoreTesto: coloreTesto = colore(std::uint32_t(op.valore)); break;
        case T::SfondoTesto: painter.setBackground(QBrush(colore(std::uint32_t(op.valore)))); break;
        case T::Allineamento: allineamento = op.valore; break;
        case T::Testo: {
            const QFontMetricsF m(painter.font());
            const double largo = m.horizontalAdvance(op.testo);
            double x = op.x1, y = op.y1;
            // Every TaCentro bit must be set, and it is tested before TaDestra; e.g. a 120-wide
            // text at x1 400 centred starts at 340, right-aligned at 280.
            if ((allineamento & TaCentro) == TaCentro) x -= largo / 2;
            else if (allineamento & TaDestra) x -= largo;
            // The baseline case is tested before TaBasso: its text sits with its baseline on y1,
            // while bottom-aligned text ends at y1.
            if ((allineamento & TaLineaBase) == TaLineaBase) y -= m.ascent();
            else if (allineamento & TaBasso) y -= m.ascent() + m.descent();
            // Text is drawn with its own colour, which replaces the current pen; that is why lines
            // and shapes below set the pen again before drawing.
            painter.setPen(QPen(coloreTesto));
            const QRectF riquadro(x, y, largo, m.ascent() + m.descent());
            if (angolo == 0) {
                painter.fillRect(riquadro, painter.background());
                painter.drawText(QPointF(x, y + m.ascent()), op.testo);
            } else {
                painter.save();
                painter.translate(x, y);
                painter.rotate(-angolo / 10.0);
                painter.drawText(QPointF(0, m.ascent()), op.testo);
                painter.restore();
            }
            // The observer gets the unrotated box of the text even when it was drawn at an angle.
            segnala(op, QPointF(x, y), QPointF(x + largo, y + m.ascent() + m.descent()));
            break;
        }
        case T::TestoRiquadro: {
            painter.setPen(QPen(coloreTesto));
            const QRectF r(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            painter.drawText(r, flagsQt(op.valore), op.testo);
            segnala(op, r.topLeft(), r.bottomRight());
            break;
        }
        case T::Linea:
            painter.setPen(penna);
            painter.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            segnala(op, QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            break;
        case T::Rettangolo:
        case T::Ellisse: {
            painter.setPen(penna);
            painter.setBrush(pennello);
            // Normalising lets a shape recorded with swapped corners draw the same, while the
            // observer still gets the corners as recorded.
            const QRectF r = QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
            if (op.tipo == T::Rettangolo) painter.drawRect(r);
            else painter.drawEllipse(r);
            segnala(op, QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            break;
        }
        case T::Immagine: {
            const QRectF r(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            // The image is stretched to fill the recorded rectangle.
            painter.drawImage(r, op.immagine);
            segnala(op, r.topLeft(), r.bottomRight());
            break;
        }
        }
    }
    // Undoes the translation, scaling, pen, brush, background and font set for the replay, giving
    // the caller's painter back as it was.
    painter.restore();
}

} // namespace quintora
