#pragma once
// The recording printer of the tests: installed in place of the default printer for its lifetime.
// Each print job's page is kept, written as a PDF page (QPdfWriter) into a temporary folder, and
// every drawing operation is logged with its device coordinates (pixels of the printer's
// resolution, from the top-left corner of the printable area).
//     StampanteRegistratrice stampante;            // 4800 x 6600 pixels at 600 dpi
//     ... print ...
//     QCOMPARE(stampante.lavori.size(), 2);
//     auto* t = stampante.lavori[0].testo("Pagina  1");
#include <QImage>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "platform/stampante.h"

namespace quintora::prova {

struct OperazioneStampata {
    OperazionePagina::Tipo tipo;
    QString testo;
    QRectF dispositivo;  // top-left and bottom-right (a line: its two ends), device pixels
};

struct LavoroStampa {
    PaginaRegistrata pagina;
    std::vector<OperazioneStampata> operazioni;
    QString titolo;  // the job's title, also the PDF's
    QString pdf;
    // The first text operation whose text is exactly `testo` (nullptr when none).
    const OperazioneStampata* testo(const QString& testo) const;
    std::vector<const OperazioneStampata*> tutte(OperazionePagina::Tipo tipo) const;
};

class StampanteRegistratrice : public Stampante {
public:
    explicit StampanteRegistratrice(std::int32_t larghezza = 4800, std::int32_t altezza = 6600, double dpi = 600);
    ~StampanteRegistratrice() override;

    bool presente = true;  // false: no printer installed
    std::vector<LavoroStampa> lavori;
    std::vector<int> orientamenti;  // every orientation set

    bool installata() override { return presente; }
    MisureStampante misure() override { return misure_; }
    void impostaOrientamento(int orientamento) override { orientamenti.push_back(orientamento); }
    bool stampaPagina(const PaginaRegistrata& pagina, const QString& titolo, QString& errore) override;

    // Millimetres of a device coordinate.
    double mm(double pixel) const { return pixel * 25.4 / misure_.dpiX; }
    // The page as the printer plays it, at `scala` of its device size.
    QImage immagine(const PaginaRegistrata& pagina, double scala = 0.25) const;

private:
    MisureStampante misure_;
    QTemporaryDir cartella_;
};

// The picture of a recorded page played over an image of the given size (the viewer's page box
// does the same over its area).
QImage ImmaginePagina(const PaginaRegistrata& pagina, QSize dimensione);
// Share of pixels whose grey levels differ by more than `tolleranza` (0..1).
double DifferenzaImmagini(const QImage& a, const QImage& b, int tolleranza = 64);

} // namespace quintora::prova
