/*
 * Reads and writes the one calibration row of table Stampante in the archive database, and prints
 * one slip. LeggiCalibrazione takes the first row and keeps only the fields that hold finite
 * numbers. SalvaCalibrazione updates the table and adds a row only when the update touched none.
 * StampaSchedina draws the header and one filled square per number into a DocumentoStampa, then
 * sends its first page to the current printer as a job named after the slip.
 */
#include "app/printing/calibrazione.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "engine/core/formato.h"
#include "engine/core/numero_semplice.h"
#include "engine/core/sistema.h"
#include "platform/database.h"
#include "platform/documento_stampa.h"

namespace quintora {

std::array<std::optional<double>, 4> LeggiCalibrazione() {
    std::array<std::optional<double>, 4> valori{};
    QSqlQuery q(DbArchivio());
    // A failed query or an empty table returns the array with all four missing, so the caller
    // keeps its own values.
    if (!q.exec(QStringLiteral("SELECT marginesuperiore, marginesinistro, passoorizzontale, passoverticale "
                               "FROM Stampante LIMIT 1")) ||
        !q.next())
        return valori;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const double v = q.value(i).toDouble(&ok);
        // Each field is judged on its own: a NULL or non-numeric first field leaves slot 0 empty
        // while the other three are still filled.
        if (!q.value(i).isNull() && ok && std::isfinite(v)) valori[static_cast<std::size_t>(i)] = v;
    }
    return valori;
}

bool SalvaCalibrazione(const Calibrazione& c, QString& errore) {
    QSqlDatabase db = DbArchivio();
    QSqlQuery q(db);
    // There is no WHERE clause, so every row of Stampante takes the four values, in the order of
    // the array that LeggiCalibrazione reads.
    q.prepare(QStringLiteral("UPDATE Stampante SET marginesuperiore = ?, marginesinistro = ?, passoorizzontale = ?, "
                             "passoverticale = ?"));
    for (double v : {c.margineSuperiore, c.margineSinistro, c.passoOrizzontale, c.passoVerticale}) q.addBindValue(v);
    if (!q.exec()) {
        errore = q.lastError().text();
        return false;
    }
    // No row touched means the table has none, so one is inserted with the same four values in the
    // same order.
    if (q.numRowsAffected() > 0) return true;
    QSqlQuery nuova(db);
    nuova.prepare(QStringLiteral("INSERT INTO Stampante (marginesuperiore, marginesinistro, passoorizzontale, "
                                 "passoverticale) VALUES (?, ?, ?, ?)"));
    for (double v : {c.margineSuperiore, c.margineSinistro, c.passoOrizzontale, c.passoVerticale}) nuova.addBindValue(v);
    if (!nuova.exec()) {
        errore = nuova.lastError().text();
        return false;
    }
    return true;
}

QString IntestazioneSchedina(const QString& scheda, Denaro costo) {
    return QStringLiteral("Quintora 3.0 - scheda n°") + scheda + QStringLiteral(" - €. ") +
           QString::fromStdString(FormatoEuroEsatto(costo));
}

bool StampaSchedina(const Calibrazione& c, const TabellaColonne& insieme, std::int32_t prima, int quante,
                    std::int32_t scheda, Denaro costoColonna) {
    DocumentoStampa d;
    if (!d.StartDoc()) return false;
    const MisureStampante& m = d.misure();
    // One user unit is one printer pixel: millimetres become pixels of the printer's resolution.
    auto px = [](double mm, double dpi) { return static_cast<std::int32_t>(std::lround(mm / 25.4 * dpi)); };
    d.backColor(0xFFFFFF);
    d.FontName(QStringLiteral("Verdana"));
    d.FontBold(false);
    d.FontSize(8);
    // The header carries the slip number as FormaSemplice writes it, and the cost of the columns
    // it plays times the price of one column.
    d.PrintOut(px(PosizioneIntestazioneScheda.x, m.dpiX), px(PosizioneIntestazioneScheda.y, m.dpiY),
               IntestazioneSchedina(QString::fromStdString(FormaSemplice(scheda)),
                                   SestineGiocate(insieme, prima, quante) * costoColonna));
    d.FontName(QStringLiteral("wingdings"));
    d.FontBold(true);
    d.FontSize(9);
    // The mark, Wingdings "n", is a filled square: drawn as a square of the glyph's ink, 0.6 of
    // its character cell, with the cell's top-left corner at the mark's place.
    const std::int16_t lato = static_cast<std::int16_t>(std::lround(d.altezzaCella(9) * 0.6));
    d.LineColor(0);
    for (int q = 1; q <= quante; ++q) {
        const std::int32_t colonna = prima + q - 1;
        // Columns past the table's capacity end the slip early, leaving the later panels unmarked.
        if (colonna > insieme.capacita()) break;
        for (int r = 1; r <= insieme.righe(); ++r) {
            const int n = insieme(r, colonna);
            // Cells outside 1..90 have no square on the slip and are skipped.
            if (n < 1 || n > 90) continue;
            const PuntoMm p = PosizioneStampaNumero(c, q, n);
            const std::int16_t x = static_cast<std::int16_t>(px(p.x, m.dpiX)), y = static_cast<std::int16_t>(px(p.y, m.dpiY));
            d.DrawRect(true, x, y, static_cast<std::int16_t>(x + lato), static_cast<std::int16_t>(y + lato), -1, 0);
        }
    }
    // Only page 1 of the document is sent. The text of a printing error is dropped, and only the
    // result is returned.
    if (!d.EndDoc()) return false;
    PaginaRegistrata pagina;
    if (!d.getPage(1, pagina)) return false;
    QString errore;
    return StampanteCorrente().stampaPagina(pagina, TitoloLavoro(QStringLiteral("schedina n° %1").arg(scheda)), errore);
}

} // namespace quintora
