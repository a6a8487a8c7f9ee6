/*
 * Records a print document as pages of drawing operations instead of drawing them. Each call
 * converts user coordinates to printer pixels through the scale set by ScaleMode and appends an
 * operation to the current page. NewPage or EndDoc serialises the page into archivio_. StartDoc
 * must come first: every drawing and style call does nothing until it succeeds, and nothing again
 * after EndDoc. Style changes are recorded as operations too, and each new page begins by
 * recording the whole current style again. getPage reads a page back once the document is
 * complete.
 */
#include "platform/documento_stampa.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <limits>

namespace quintora {
namespace {

// Half to the even neighbour (the default rounding mode).
std::int32_t arrotonda(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// MulDiv(a, b, c): a × b ÷ c rounded half away from zero.
std::int32_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    // A zero divisor returns -1 instead of dividing.
    if (c == 0) return -1;
    const std::int64_t p = a * b;
    // Adding half the divisor before the truncating division does the rounding. For example, 10 ×
    // 96 ÷ 72 becomes (960 + 36) / 72 = 13, the nearest integer to 13.33.
    const std::int64_t q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
    return static_cast<std::int32_t>(q);
}

// Coordinates and the printable area must fit a signed 16-bit value, from -32768 to 32767, because
// the scale rectangle is kept in int16 fields.
bool entra16(long v) { return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max(); }

// Works out dots per inch from the primary screen's pixel count and physical size: 1920 px across
// 508 mm gives 1920 × 25.4 / 508 = 96. Without a screen, or when the screen reports no size, the
// result is 96.
double dpiSchermo(bool orizzontale) {
    const QScreen* schermo = QGuiApplication::primaryScreen();
    if (!schermo) return 96;
    const QSizeF mm = schermo->physicalSize();
    const QSize px = schermo->size();
    const double lato = orizzontale ? mm.width() : mm.height();
    if (lato <= 0) return 96;
    return (orizzontale ? px.width() : px.height()) * 25.4 / lato;
}

} // namespace

bool DocumentoStampa::fallisci(const QString& errore) {
    errore_ = errore;
    return false;
}

bool DocumentoStampa::StartDoc() {
    if (aperto_) return true;
    Stampante& stampante = StampanteCorrente();
    if (!stampante.installata()) return fallisci(MsgNessunaStampante);
    const MisureStampante m = stampante.misure();
    // An installed printer that reports no printable area is treated as no printer.
    if (m.larghezzaPx <= 0 || m.altezzaPx <= 0) return fallisci(MsgNessunaStampante);
    // The hook runs once a usable printer is found, before the size check and before the page file
    // is opened.
    if (allApertura) allApertura();
    if (!entra16(m.larghezzaPx) || !entra16(m.altezzaPx))
        return fallisci(QStringLiteral("L'area stampabile della stampante è troppo grande."));
    // Only a failure of the page file sets guasto_; a missing printer does not.
    if (!archivio_.apri()) {
        guasto_ = true;
        return fallisci(archivio_.errore());
    }
    // Once this is cleared, later Orientation calls on this object are ignored.
    maiAperto_ = false;
    aperto_ = true;
    misure_ = m;
    orientation_ = m.orientamento;
    pagina_ = PaginaRegistrata{m.larghezzaPx, m.altezzaPx, {}};
    // The stock system font until the caller chooses one.
    carattere_ = CaratterePagina{QStringLiteral("Sans Serif"), altezzaCella(10)};
    // The font is therefore the first operation recorded on the first page.
    aggiornaCarattere();
    scaleLeft_ = scaleTop_ = scaleRight_ = scaleBottom_ = 0;
    // ScaleMode(0, 0, width, height) gives factors of 1 and offsets of 0, so user units start out
    // equal to printer pixels.
    ScaleMode(0, 0, m.larghezzaPx, m.altezzaPx);
    posizione_ = QPoint(0, 0);
    page_ = pages_ = 1;
    return true;
}

void DocumentoStampa::registra(OperazionePagina op) { pagina_.operazioni.push_back(std::move(op)); }

bool DocumentoStampa::chiudiPagina() {
    // The page is cleared even when the write fails, and a failed write closes the document, so
    // later calls do nothing.
    const bool scritta = archivio_.accoda(pagina_.serializza());
    pagina_.operazioni.clear();
    if (!scritta) {
        guasto_ = true;
        aperto_ = false;
        return fallisci(archivio_.errore());
    }
    return true;
}

void DocumentoStampa::registraValore(OperazionePagina::Tipo tipo, std::int32_t valore) {
    // The record carries only a kind and one value in its sixth field; colours and alignment use
    // this form.
    registra({tipo, 0, 0, 0, 0, valore, 0, {}, {}, {}});
}

void DocumentoStampa::applicaStato() {
    using T = OperazionePagina::Tipo;
    aggiornaCarattere();
    // Pen and brush are recorded unconditionally here, because aggiornaPennello would skip a brush
    // that has not changed since the previous page.
    aggiornaPenna();
    registraPennello();
    registraValore(T::ColoreTesto, std::int32_t(foreColor_));
    registraValore(T::SfondoTesto, std::int32_t(backColor_));
    registraValore(T::Allineamento, alignment_);
}

bool DocumentoStampa::NewPage() {
    if (!aperto_) return false;
    if (!chiudiPagina()) return false;
    pagina_ = PaginaRegistrata{misure_.larghezzaPx, misure_.altezzaPx, {}};
    // The factors are recomputed from the last rectangle against the new page's size. A rectangle
    // set only by ScaleMode2 therefore starts affecting conversions from the next page on.
    ScaleMode(scaleLeft_, scaleTop_, scaleRight_, scaleBottom_);
    applicaStato();
    ++page_;
    ++pages_;
    return true;
}

bool DocumentoStampa::EndDoc() {
    if (!aperto_) return false;
    // The document is closed before the last page is written, so it ends closed whether or not the
    // write succeeds; completo_ becomes true only when the write succeeds.
    aperto_ = false;
    if (!chiudiPagina()) return false;
    completo_ = true;
    return true;
}

void DocumentoStampa::Orientation(int orientamento) {
    if (!maiAperto_) return;  // a document was opened on this surface: ignored
    StampanteCorrente().impostaOrientamento(orientamento);
    orientation_ = orientamento;
}

bool DocumentoStampa::getPage(std::int32_t pagina, PaginaRegistrata& dati) {
    if (!completo_) return fallisci(QStringLiteral("Il documento non è completo."));
    QByteArray byte;
    if (!archivio_.leggi(pagina, byte)) return fallisci(archivio_.errore());
    if (!PaginaRegistrata::deserializza(byte, dati))
        return fallisci(QStringLiteral("Il file delle pagine di stampa è danneggiato."));
    return true;
}

// ---- coordinates ----

bool DocumentoStampa::ScaleMode(int sinistra, int alto, int destra, int basso) {
    // With no open document the call succeeds and changes nothing.
    if (!aperto_) return true;
    // The differences are computed in long, so subtracting two int values cannot overflow before
    // the 16-bit check.
    const long larghezza = long(destra) - sinistra, altezza = long(basso) - alto;
    if (!entra16(sinistra) || !entra16(alto) || !entra16(destra) || !entra16(basso) || !entra16(larghezza) ||
        !entra16(altezza))
        return fallisci(QStringLiteral("Overflow"));
    if (larghezza == 0 || altezza == 0) return fallisci(QStringLiteral("Divisione per zero"));
    // A page 4800 px high mapped from alto 100 to basso 1300 gives fattoreY 4 and offsetY -400, so
    // y 100 lands on pixel 0. A negative height gives a negative factor, which flips the axis.
    fattoreY_ = static_cast<float>(pagina_.altezza) / static_cast<float>(altezza);
    offsetY_ = -(fattoreY_ * static_cast<float>(alto));
    fattoreX_ = static_cast<float>(pagina_.larghezza) / static_cast<float>(larghezza);
    offsetX_ = -(fattoreX_ * static_cast<float>(sinistra));
    scaleLeft_ = std::int16_t(sinistra);
    scaleTop_ = std::int16_t(alto);
    scaleRight_ = std::int16_t(destra);
    scaleBottom_ = std::int16_t(basso);
    scaleWidth_ = std::int16_t(larghezza);
    scaleHeight_ = std::int16_t(altezza);
    return true;
}

bool DocumentoStampa::ScaleMode2(int sinistra, int alto, int destra, int basso) {
    // The drawing operations keep converting with the factors of the last ScaleMode.
    if (!aperto_) return true;
    const long larghezza = long(destra) - sinistra, altezza = long(basso) - alto;
    if (!entra16(larghezza) || !entra16(altezza)) return fallisci(QStringLiteral("Overflow"));
    scaleLeft_ = std::int16_t(sinistra);
    scaleTop_ = std::int16_t(alto);
    scaleRight_ = std::int16_t(destra);
    scaleBottom_ = std::int16_t(basso);
    scaleWidth_ = std::int16_t(larghezza);
    scaleHeight_ = std::int16_t(altezza);
    return true;
}

QPoint DocumentoStampa::ConvertiInDispositivo(std::int32_t x, std::int32_t y) const {
    return QPoint(arrotonda(double(fattoreX_) * x + double(offsetX_)), arrotonda(double(fattoreY_) * y + double(offsetY_)));
}

// This is the inverse of ConvertiInDispositivo. Both round to the nearest integer, so a round trip
// can move a value by one: with factor 0.5, x 3 gives 1.5, which rounds to pixel 2 and converts
// back to 4.
QPoint DocumentoStampa::ConvertiInUtente(std::int32_t px, std::int32_t py) const {
    return QPoint(arrotonda((px - double(offsetX_)) / double(fattoreX_)),
                  arrotonda((py - double(offsetY_)) / double(fattoreY_)));
}

void DocumentoStampa::Move(std::int32_t x, std::int32_t y) {
    if (aperto_) posizione_ = ConvertiInDispositivo(x, y);
}

void DocumentoStampa::CurrentX(std::int32_t x) {
    if (!aperto_) return;
    // The position is kept in device pixels. To change one axis, the position is converted to user
    // units and back, so the other axis can shift by that rounding.
    const QPoint u = ConvertiInUtente(posizione_.x(), posizione_.y());
    posizione_ = ConvertiInDispositivo(x, u.y());
}

void DocumentoStampa::CurrentY(std::int32_t y) {
    if (!aperto_) return;
    const QPoint u = ConvertiInUtente(posizione_.x(), posizione_.y());
    posizione_ = ConvertiInDispositivo(u.x(), y);
}

std::int32_t DocumentoStampa::CurrentX() const { return ConvertiInUtente(posizione_.x(), posizione_.y()).x(); }
std::int32_t DocumentoStampa::CurrentY() const { return ConvertiInUtente(posizione_.x(), posizione_.y()).y(); }

// ---- drawing ----

void DocumentoStampa::PrintOut(std::int32_t x, std::int32_t y, const QString& testo, std::int64_t fc, std::int64_t bc) {
    if (!aperto_) return;
    if (fc >= 0) foreColor(std::uint32_t(fc));
    if (bc >= 0) backColor(std::uint32_t(bc));
    QPoint p = ConvertiInDispositivo(x, y);
    // With TaAggiornaPosizione the text goes at the current position instead of (x, y), and the
    // position then moves right by the text's estimated width in pixels.
    if (alignment_ & TaAggiornaPosizione) {
        p = posizione_;
        const QPoint u0 = ConvertiInDispositivo(0, 0);
        // Subtracting the converted origin leaves the scaled width alone, without the offset.
        posizione_.rx() += ConvertiInDispositivo(TextWidth(testo), 0).x() - u0.x();
    }
    registra({OperazionePagina::Tipo::Testo, p.x(), p.y(), 0, 0, 0, 0, testo, {}, {}});
}

void DocumentoStampa::DrawText(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const QString& testo,
                               std::int32_t formattazione, std::int64_t fc, std::int64_t bc) {
    if (!aperto_) return;
    if (fc >= 0) foreColor(std::uint32_t(fc));
    if (bc >= 0) backColor(std::uint32_t(bc));
    const QPoint a = ConvertiInDispositivo(x1, y1), b = ConvertiInDispositivo(x2, y2);
    registra({OperazionePagina::Tipo::TestoRiquadro, a.x(), a.y(), b.x(), b.y(), formattazione, 0, testo, {}, {}});
}

int DocumentoStampa::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int64_t fc) {
    if (!aperto_) return 0;
    if (fc >= 0) LineColor(std::uint32_t(fc));
    const QPoint a = ConvertiInDispositivo(x1, y1), b = ConvertiInDispositivo(x2, y2);
    registra({OperazionePagina::Tipo::Linea, a.x(), a.y(), b.x(), b.y(), 0, 0, {}, {}, {}});
    // After a line, the current position is its end point.
    posizione_ = b;
    return 0;
}

int DocumentoStampa::DrawRect(bool pieno, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                              std::int64_t fc, std::int64_t bc) {
    if (!aperto_) return 0;
    if (fc >= 0) LineColor(std::uint32_t(fc));
    // A colour passed in bc fills only this shape and does not become fillColor_, so later shapes
    // go back to fillColor_.
    aggiornaPennello(bc >= 0 ? std::uint32_t(bc) : fillColor_, pieno);
    const QPoint a = ConvertiInDispositivo(x1, y1), b = ConvertiInDispositivo(x2, y2);
    registra({OperazionePagina::Tipo::Rettangolo, a.x(), a.y(), b.x(), b.y(), 0, 0, {}, {}, {}});
    return 0;
}

int DocumentoStampa::DrawEllipse(bool pieno, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 std::int64_t fc, std::int64_t bc) {
    if (!aperto_) return 0;
    if (fc >= 0) LineColor(std::uint32_t(fc));
    aggiornaPennello(bc >= 0 ? std::uint32_t(bc) : fillColor_, pieno);
    const QPoint a = ConvertiInDispositivo(x1, y1), b = ConvertiInDispositivo(x2, y2);
    registra({OperazionePagina::Tipo::Ellisse, a.x(), a.y(), b.x(), b.y(), 0, 0, {}, {}, {}});
    return 0;
}

int DocumentoStampa::DrawCircle(bool pieno, std::int32_t cx, std::int32_t cy, std::int32_t raggio, std::int64_t fc,
                                std::int64_t bc) {
    // Half the radius goes on each side, so the box is raggio wide: cx 100 with raggio 40 spans 80
    // to 120.
    const double meta = raggio / 2.0;
    return DrawEllipse(pieno, arrotonda(cx - meta), arrotonda(cy - meta), arrotonda(cx + meta), arrotonda(cy + meta),
                       fc, bc);
}

void DocumentoStampa::Stretch(const QImage& sorgente, std::int32_t x, std::int32_t y, int xs, int ys, int ws, int hs,
                              double sx, double sy) {
    if (!aperto_ || sorgente.isNull()) return;
    // The image is scaled by the ratio of printer to screen resolution: at 600 dpi against 96 the
    // ratio is 6.25, so a source 100 pixels wide at sx 1 becomes 625 printer pixels.
    const float rx = static_cast<float>(misure_.dpiX / dpiSchermo(true));
    const float ry = static_cast<float>(misure_.dpiY / dpiSchermo(false));
    const QPoint p = ConvertiInDispositivo(x, y);
    const std::int32_t w = arrotonda(sx * rx * ws), h = arrotonda(sy * ry * hs);
    OperazionePagina op{OperazionePagina::Tipo::Immagine, p.x(), p.y(), p.x() + w, p.y() + h, 0, 0, {}, {}, {}};
    // Only the part of the source at (xs, ys) of size ws × hs is stored with the operation.
    op.immagine = sorgente.copy(xs, ys, ws, hs);
    registra(std::move(op));
}

void DocumentoStampa::ClearPage() {
    if (!aperto_) return;
    // The line and fill colours are saved around the white filled rectangle over the scale area,
    // so the caller's colours are restored afterwards.
    const std::uint32_t linea = lineColor_, riempimento = fillColor_;
    LineColor(0xFFFFFF);
    FillColor(0xFFFFFF);
    DrawRect(true, scaleLeft_, scaleTop_, scaleRight_, scaleBottom_);
    LineColor(linea);
    FillColor(riempimento);
}

// ---- style ----

std::int32_t DocumentoStampa::altezzaCella(int punti) const {
    // Converts points to printer pixels at the vertical resolution. At 600 dpi, 10 pt gives 83.33,
    // which rounds to 83; adding 0.5 gives 83.5, which rounds to the even 84. An even value stays
    // as it is: 16.5 gives 16.
    const std::int32_t h = mulDiv(punti, static_cast<std::int64_t>(std::lround(misure_.dpiY)), 72);
    return arrotonda(h + 0.5);
}

void DocumentoStampa::aggiornaCarattere() {
    registra({OperazionePagina::Tipo::Carattere, 0, 0, 0, 0, 0, 0, {}, carattere_, {}});
}

// This setter changes both the recorded font and the matching property, then records the font
// again.
template <class T> void DocumentoStampa::impostaCarattere(T CaratterePagina::*campo, T& proprieta, T valore) {
    if (!aperto_) return;
    carattere_.*campo = valore;
    proprieta = valore;
    aggiornaCarattere();
}

bool DocumentoStampa::FontName(const QString& nome) {
    if (!aperto_) return true;
    // A name longer than 31 characters is refused and leaves the font unchanged.
    if (nome.size() > 31) return fallisci(QStringLiteral("Nome del carattere troppo lungo."));
    carattere_.nome = nome;
    fontName_ = nome;
    aggiornaCarattere();
    return true;
}

void DocumentoStampa::FontSize(std::int16_t punti) {
    if (!aperto_) return;
    // The font keeps the size as a cell height in pixels; only fontSize_ keeps the points.
    carattere_.cella = altezzaCella(punti);
    fontSize_ = punti;
    aggiornaCarattere();
}

void DocumentoStampa::FontBold(bool v) { impostaCarattere(&CaratterePagina::grassetto, fontBold_, v); }
void DocumentoStampa::FontItalic(bool v) { impostaCarattere(&CaratterePagina::corsivo, fontItalic_, v); }
void DocumentoStampa::FontUnderline(bool v) { impostaCarattere(&CaratterePagina::sottolineato, fontUnderline_, v); }
void DocumentoStampa::FontStrikethru(bool v) { impostaCarattere(&CaratterePagina::barrato, fontStrikethru_, v); }
void DocumentoStampa::FontAngle(std::int32_t decimi) { impostaCarattere(&CaratterePagina::angolo, fontAngle_, decimi); }

void DocumentoStampa::foreColor(std::uint32_t c) {
    if (!aperto_) return;
    foreColor_ = c;
    registraValore(OperazionePagina::Tipo::ColoreTesto, std::int32_t(c));
}

void DocumentoStampa::backColor(std::uint32_t c) {
    if (!aperto_) return;
    backColor_ = c;
    registraValore(OperazionePagina::Tipo::SfondoTesto, std::int32_t(c));
}

void DocumentoStampa::aggiornaPenna() {
    registra({OperazionePagina::Tipo::Penna, pennaLarghezza_, 0, 0, 0, std::int32_t(pennaColore_), pennaStile_, {}, {},
              {}});
}

void DocumentoStampa::LineColor(std::uint32_t c) {
    if (!aperto_) return;
    lineColor_ = pennaColore_ = c;
    aggiornaPenna();
}

void DocumentoStampa::LineWidth(std::int32_t pixel) {
    if (!aperto_) return;
    lineWidth_ = pennaLarghezza_ = pixel;
    aggiornaPenna();
}

void DocumentoStampa::LineStyle(std::int32_t stile) {
    if (!aperto_) return;
    lineStyle_ = pennaStile_ = stile;
    aggiornaPenna();
}

void DocumentoStampa::aggiornaPennello(std::uint32_t colore, bool pieno) {
    // Nothing is recorded when neither the colour nor the fill mode changes, so repeated shapes
    // with the same brush add no operations.
    if (colore == pennelloColore_ && pieno == pennelloPieno_) return;
    pennelloColore_ = colore;
    pennelloPieno_ = pieno;
    registraPennello();
}

void DocumentoStampa::registraPennello() {
    registra({OperazionePagina::Tipo::Pennello, 0, 0, 0, 0, std::int32_t(pennelloColore_), pennelloPieno_ ? 1 : 0, {}, {},
              {}});
}

void DocumentoStampa::FillColor(std::uint32_t c) {
    if (!aperto_) return;
    fillColor_ = c;
    // The fill mode stays as the last shape left it; only the colour changes here.
    aggiornaPennello(c, pennelloPieno_);
}

void DocumentoStampa::Alignment(std::int32_t flag) {
    if (!aperto_) return;
    alignment_ = flag;
    registraValore(OperazionePagina::Tipo::Allineamento, flag);
}

// ---- measuring ----

std::int32_t DocumentoStampa::TextWidth(const QString& testo) const {
    if (!aperto_) return 0;
    // The width is estimated from the font's average character width, not measured from the
    // glyphs. Capitals A–Z count one and a half times, so with an average of 10 px, "Ab" gives 15
    // + 10 = 25 px before conversion to user units.
    const int media = QFontMetrics(FontDiPagina(carattere_)).averageCharWidth();
    std::int32_t totale = 0;
    for (QChar ch : testo) {
        const bool maiuscola = ch.unicode() >= 'A' && ch.unicode() <= 'Z';
        totale = arrotonda(totale + (maiuscola ? 1.5 * media : double(media)));
    }
    return ConvertiInUtente(totale, 0).x() - ConvertiInUtente(0, 0).x();
}

// Unlike TextWidth, this measures the real advance of the text in the page font, rounded up to
// whole pixels.
std::int32_t DocumentoStampa::larghezzaStampata(const QString& testo) const {
    if (!aperto_) return 0;
    const double pixel = QFontMetricsF(FontDiPagina(carattere_)).horizontalAdvance(testo);
    return ConvertiInUtente(static_cast<std::int32_t>(std::ceil(pixel)), 0).x() - ConvertiInUtente(0, 0).x();
}

std::int32_t DocumentoStampa::TextHeight(const QString&) const {
    if (!aperto_) return 0;
    // The height is the font's cell plus its leading; the text passed in does not change the
    // result.
    const std::int32_t h = carattere_.cella + QFontMetrics(FontDiPagina(carattere_)).leading();
    return ConvertiInUtente(0, h).y() - ConvertiInUtente(0, 0).y();
}

} // namespace quintora
