#pragma once
// Reading back what a report drew: the texts, rectangles and lines of a page of a complete
// document, in the report's user units.
#include <QFontMetricsF>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cmath>
#include <vector>

#include "platform/documento_stampa.h"

namespace quintora::prova {

struct TestoStampato {
    QString testo;
    QPoint punto;    // user units
    QRect riquadro;  // where the text stands when the page is played: its advance by its cell, user units
};

struct PaginaLetta {
    std::vector<TestoStampato> testi;
    std::vector<QRect> rettangoli;  // from the first corner to the second, user units
    std::vector<QLine> linee;

    // The first text exactly `testo`, or nullptr.
    const TestoStampato* trova(const QString& testo) const {
        for (const auto& t : testi)
            if (t.testo == testo) return &t;
        return nullptr;
    }
    // The texts that stand on line y.
    std::vector<TestoStampato> riga(int y) const {
        std::vector<TestoStampato> r;
        for (const auto& t : testi)
            if (t.punto.y() == y) r.push_back(t);
        return r;
    }
    bool haRettangolo(QPoint a, QPoint b) const {
        for (const auto& r : rettangoli)
            if (r.topLeft() == a && QPoint(r.left() + r.width() - 1, r.top() + r.height() - 1) == b) return true;
        return false;
    }
};

inline PaginaLetta LeggiPagina(DocumentoStampa& d, int pagina) {
    PaginaLetta letta;
    PaginaRegistrata p;
    if (!d.getPage(pagina, p)) return letta;
    using T = OperazionePagina::Tipo;
    CaratterePagina carattere;
    for (const auto& op : p.operazioni) {
        const QPoint a = d.ConvertiInUtente(op.x1, op.y1), b = d.ConvertiInUtente(op.x2, op.y2);
        if (op.tipo == T::Carattere) carattere = op.carattere;
        if (op.tipo == T::Testo || op.tipo == T::TestoRiquadro) {
            const double avanzamento = QFontMetricsF(FontDiPagina(carattere)).horizontalAdvance(op.testo);
            const QPoint fine = d.ConvertiInUtente(op.x1 + static_cast<int>(std::ceil(avanzamento)), op.y1 + carattere.cella);
            letta.testi.push_back({op.testo, a, QRect(a, fine - QPoint(1, 1))});
        }
        if (op.tipo == T::Rettangolo) letta.rettangoli.push_back(QRect(a, b));
        if (op.tipo == T::Linea) letta.linee.push_back(QLine(a, b));
    }
    return letta;
}

} // namespace quintora::prova
