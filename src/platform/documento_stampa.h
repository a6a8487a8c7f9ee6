#pragma once
// The document side of the print preview: a paged drawing surface in user units of the caller's
// choosing over the default printer's printable area, recorded page by page in printer pixels and
// kept in a page store (archivio_pagine.h), so that the preview and the printer play the same
// recording.
//
// Use: Orientation(1); StartDoc(); ScaleMode(0, 0, 3000, 4000); style setters and drawing, with
// NewPage() between pages; EndDoc(). Then Pages() and getPage(p) give the finished pages.
//
// Outside an open document every drawing operation and every setter (but Orientation's) does
// nothing, and an ignored setter stores nothing. The getters answer at any time. Operations that
// can fail return false and leave their reason in errore(); a page store that can't be written
// makes the document failed (guasto()): it stays incomplete, so nothing of it is shown or printed.
//
// User points convert to pixels with single-precision factors and half-to-even rounding; a font's
// size becomes its cell height as MulDiv(points, dpi, 72) raised to the next even number (8 pt at
// 600 dpi gives 68).
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/archivio_pagine.h"
#include "platform/pagina_stampa.h"
#include "platform/stampante.h"

namespace quintora {

class DocumentoStampa {
public:
    DocumentoStampa() = default;
    DocumentoStampa(const DocumentoStampa&) = delete;
    DocumentoStampa& operator=(const DocumentoStampa&) = delete;

    // ---- document ----
    // Opens a document of one empty page on the current printer; false when no printer is
    // installed, its printable area does not fit 16 bits, or the page store can't be made.
    bool StartDoc();
    // Called by StartDoc each time it opens a document, before the page store is made: the print
    // preview reseeds the program's random generator there.
    std::function<void()> allApertura;
    bool NewPage();
    bool EndDoc();
    void Orientation(int orientamento);
    int Orientation() const { return orientation_; }
    std::int32_t Page() const { return page_; }
    std::int32_t Pages() const { return pages_; }
    bool aperto() const { return aperto_; }
    bool completo() const { return completo_; }
    bool guasto() const { return guasto_; }
    QString errore() const { return errore_; }
    // The page p (1..Pages()) of a complete document, as recorded.
    bool getPage(std::int32_t pagina, PaginaRegistrata& dati);
    // The page on view (the viewer moves it).
    void impostaPaginaVista(std::int32_t pagina) { page_ = pagina; }
    const MisureStampante& misure() const { return misure_; }
    const ArchivioPagine& archivio() const { return archivio_; }

    // ---- coordinates ----
    // False (division by zero) for a zero width or height, which keeps the previous scale.
    bool ScaleMode(int sinistra, int alto, int destra, int basso);
    bool ScaleMode2(int sinistra, int alto, int destra, int basso);
    std::int16_t ScaleLeft() const { return scaleLeft_; }
    std::int16_t ScaleTop() const { return scaleTop_; }
    std::int16_t ScaleRight() const { return scaleRight_; }
    std::int16_t ScaleBottom() const { return scaleBottom_; }
    std::int16_t ScaleWidth() const { return scaleWidth_; }
    std::int16_t ScaleHeight() const { return scaleHeight_; }
    void CurrentX(std::int32_t x);
    void CurrentY(std::int32_t y);
    std::int32_t CurrentX() const;
    std::int32_t CurrentY() const;
    void Move(std::int32_t x, std::int32_t y);
    // A user point in printer pixels, and back.
    QPoint ConvertiInDispositivo(std::int32_t x, std::int32_t y) const;
    QPoint ConvertiInUtente(std::int32_t px, std::int32_t py) const;

    // ---- drawing (colours 0x00BBGGRR; -1 = not given) ----
    void PrintOut(std::int32_t x, std::int32_t y, const QString& testo, std::int64_t foreColor = -1,
                  std::int64_t backColor = -1);
    void DrawText(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const QString& testo,
                  std::int32_t formattazione, std::int64_t foreColor = -1, std::int64_t backColor = -1);
    int DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int64_t foreColor = -1);
    int DrawRect(bool pieno, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                 std::int64_t foreColor = -1, std::int64_t backColor = -1);
    int DrawEllipse(bool pieno, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    std::int64_t foreColor = -1, std::int64_t backColor = -1);
    int DrawCircle(bool pieno, std::int32_t cx, std::int32_t cy, std::int32_t raggio, std::int64_t foreColor = -1,
                   std::int64_t backColor = -1);
    // Copies the area (xs, ys, ws, hs) of a screen picture to (x, y), keeping its physical size.
    void Stretch(const QImage& sorgente, std::int32_t x, std::int32_t y, int xs, int ys, int ws, int hs, double sx = 1,
                 double sy = 1);
    void ClearPage();

    // ---- style ----
    bool FontName(const QString& nome);  // false for more than 31 characters (the font stays)
    QString FontName() const { return fontName_; }
    void FontSize(std::int16_t punti);
    std::int16_t FontSize() const { return fontSize_; }
    void FontBold(bool v);
    bool FontBold() const { return fontBold_; }
    void FontItalic(bool v);
    bool FontItalic() const { return fontItalic_; }
    void FontUnderline(bool v);
    bool FontUnderline() const { return fontUnderline_; }
    void FontStrikethru(bool v);
    bool FontStrikethru() const { return fontStrikethru_; }
    void FontAngle(std::int32_t decimi);
    std::int32_t FontAngle() const { return fontAngle_; }
    void foreColor(std::uint32_t c);
    std::uint32_t foreColor() const { return foreColor_; }
    void backColor(std::uint32_t c);
    std::uint32_t backColor() const { return backColor_; }
    void LineColor(std::uint32_t c);
    std::uint32_t LineColor() const { return lineColor_; }
    void LineWidth(std::int32_t pixel);
    std::int32_t LineWidth() const { return lineWidth_; }
    void LineStyle(std::int32_t stile);
    std::int32_t LineStyle() const { return lineStyle_; }
    void FillColor(std::uint32_t c);
    std::uint32_t FillColor() const { return fillColor_; }
    void Alignment(std::int32_t flag);
    std::int32_t Alignment() const { return alignment_; }
    void PageWidth(std::int32_t v) { if (aperto_) pageWidth_ = v; }
    std::int32_t PageWidth() const { return pageWidth_; }
    void PageHeight(std::int32_t v) { if (aperto_) pageHeight_ = v; }
    std::int32_t PageHeight() const { return pageHeight_; }
    std::int16_t FillStyle() const { return 0; }

    // ---- measuring ----
    std::int32_t TextWidth(const QString& testo) const;
    // The width the text takes when the page is played, in the current font, user units: what a
    // report measures to keep a text inside its box (TextWidth is the average-character estimate).
    std::int32_t larghezzaStampata(const QString& testo) const;
    std::int32_t TextHeight(const QString& testo = {}) const;
    // The character cell height, in printer pixels, of a font of `punti` points.
    std::int32_t altezzaCella(int punti) const;

private:
    void registra(OperazionePagina op);
    // One record of a single value (text colour, text background, alignment).
    void registraValore(OperazionePagina::Tipo tipo, std::int32_t valore);
    // The selections in force, recorded again at the top of a new page.
    void applicaStato();
    void aggiornaCarattere();
    // One style of the font: the property keeps the value and the page records the font again.
    template <class T> void impostaCarattere(T CaratterePagina::*campo, T& proprieta, T valore);
    void aggiornaPenna();
    void aggiornaPennello(std::uint32_t colore, bool pieno);
    void registraPennello();
    bool chiudiPagina();
    bool fallisci(const QString& errore);

    bool aperto_ = false, completo_ = false, guasto_ = false, maiAperto_ = true;
    QString errore_;
    ArchivioPagine archivio_;
    PaginaRegistrata pagina_;
    MisureStampante misure_;
    std::int32_t page_ = 0, pages_ = 0;
    int orientation_ = 0;

    std::int16_t scaleLeft_ = 0, scaleTop_ = 0, scaleRight_ = 0, scaleBottom_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
    float fattoreX_ = 1, offsetX_ = 0, fattoreY_ = 1, offsetY_ = 0;
    QPoint posizione_;  // current drawing position, printer pixels

    CaratterePagina carattere_{QStringLiteral("System"), 0};
    QString fontName_;
    std::int16_t fontSize_ = 0;
    bool fontBold_ = false, fontItalic_ = false, fontUnderline_ = false, fontStrikethru_ = false;
    std::int32_t fontAngle_ = 0;
    std::uint32_t foreColor_ = 0, backColor_ = 0, lineColor_ = 0, fillColor_ = 0;
    std::int32_t lineWidth_ = 0, lineStyle_ = 0, alignment_ = 0, pageWidth_ = 0, pageHeight_ = 0;
    // What the recording has selected: pen colour, width, style; brush colour and fill.
    std::uint32_t pennaColore_ = 0;
    std::int32_t pennaLarghezza_ = 0, pennaStile_ = 0;
    std::uint32_t pennelloColore_ = 0xFFFFFF;
    bool pennelloPieno_ = true;
};

} // namespace quintora
