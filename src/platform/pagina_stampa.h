#pragma once
// A recorded page: the drawing operations of one page in printer pixels, in the order they were
// made, with the state changes (font, pen, brush, text colours, text alignment) among them. A page
// is recorded once and played as many times as it is shown or printed, stretched over the page box
// on screen and over the printable area on paper, so the preview shows what will be printed.
//
// Colours are 32-bit values 0x00BBGGRR (0 black, 0xFFFFFF white). A text is placed by the top-left
// corner of its character cell, as the platform's default alignment does.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class QRectF;
class QFont;

namespace quintora {

// Text-alignment flags of PrintOut (the platform's numbering).
enum AllineamentoTesto : std::int32_t {
    TaSinistra = 0, TaAggiornaPosizione = 1, TaDestra = 2, TaCentro = 6,
    TaAlto = 0, TaBasso = 8, TaLineaBase = 24,
};
// Formatting flags of DrawText (the platform's numbering): 274 = right, word break, no clip.
enum FormatoTesto : std::int32_t {
    DtCentro = 1, DtDestra = 2, DtCentroVerticale = 4, DtBasso = 8, DtSpezzaParole = 16, DtRigaSingola = 32,
    DtNonTagliare = 256,
};

struct CaratterePagina {
    QString nome;          // face name
    std::int32_t cella = 0;  // character cell height in pixels
    bool grassetto = false, corsivo = false, sottolineato = false, barrato = false;
    std::int32_t angolo = 0;  // tenths of a degree
};

struct OperazionePagina {
    enum class Tipo : std::uint8_t {
        Carattere, Penna, Pennello, ColoreTesto, SfondoTesto, Allineamento,
        Testo,          // x1, y1, testo
        TestoRiquadro,  // x1..y2, valore = formato, testo
        Linea, Rettangolo, Ellisse,  // x1..y2
        Immagine,       // x1..y2 destination, immagine
    };
    Tipo tipo = Tipo::Testo;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t valore = 0;   // colour, alignment, format, pen width
    std::int32_t stile = 0;    // pen style (0 solid .. 5 none); brush: 1 solid, 0 hollow
    QString testo;
    CaratterePagina carattere;
    QImage immagine;
};

struct PaginaRegistrata {
    std::int32_t larghezza = 0, altezza = 0;  // the printable area it was recorded for, in pixels
    std::vector<OperazionePagina> operazioni;

    QByteArray serializza() const;
    // False when the bytes are not a page.
    static bool deserializza(const QByteArray& dati, PaginaRegistrata& pagina);
};

// The Qt font of a recorded font: its pixel size chosen so that ascent + descent is the cell height.
QFont FontDiPagina(const CaratterePagina& c);
// 0x00BBGGRR -> QColor components.
std::uint32_t ColoreRgb(int rosso, int verde, int blu);

// What a player tells an observer (the recording printer of the tests): each drawing operation as
// drawn, with its points in the destination's device coordinates.
using OsservatoreRiproduzione = std::function<void(const OperazionePagina& op, const QRectF& dispositivo)>;

// Plays the page over `destinazione` (device coordinates of the painter), stretching the recorded
// printable area over it.
void RiproduciPagina(const PaginaRegistrata& pagina, QPainter& painter, const QRectF& destinazione,
                     const OsservatoreRiproduzione& osservatore = {});

} // namespace quintora
