/*
 * Lists a column set of the system in the main window's grid and deletes rows or whole sets from
 * it. The grid model keeps its own copy of the listed columns, so a deletion of selected rows
 * first rebuilds that copy without the rows and then moves it back over the matching set of the
 * Sistema. Panels, saved flag and context announcements are updated afterwards. Every entry point
 * looks up the main window through the Contesto and does nothing without one.
 */
#include "app/core/visualizzazione.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cstring>

#include "app/core/contesto.h"
#include "app/core/finestra_principale.h"
#include "app/core/form17.h"
#include "engine/core/accorpa.h"
#include "engine/core/formato.h"
#include "engine/core/sistema.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {

constexpr int Twip = 15;  // twips per pixel at 96 dpi

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Selects grid row `riga` (the grid's current row) with nothing else selected.
void rendiCorrente(FinestraPrincipale* m, std::int32_t riga) {
    QItemSelectionModel* sel = m->GrigliaColonne()->selectionModel();
    if (riga < 0 || riga >= m->ModelloGriglia()->righe()) {
        sel->clear();
        return;
    }
    // Column 1 is used as the current cell, and the Rows flag widens the selection to the whole
    // row.
    sel->setCurrentIndex(m->ModelloGriglia()->index(riga, 1),
                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// First and last selected row: the current row and the row where the selection ends, in order.
void intervalloSelezionato(FinestraPrincipale* m, std::int32_t& prima, std::int32_t& ultima) {
    QItemSelectionModel* sel = m->GrigliaColonne()->selectionModel();
    const QModelIndex corrente = sel->currentIndex();
    // Without a current index the span starts at row 0. Each selection range then widens it, so
    // separate blocks give one span from the top-most to the bottom-most row, rows in between
    // included.
    prima = ultima = corrente.isValid() ? corrente.row() : 0;
    for (const QItemSelectionRange& r : sel->selection()) {
        prima = std::min(prima, r.top());
        ultima = std::max(ultima, r.bottom());
    }
    const std::int32_t n = m->ModelloGriglia()->righe();
    prima = std::clamp<std::int32_t>(prima, 0, n - 1);
    ultima = std::clamp<std::int32_t>(ultima, 0, n - 1);
}

// The listed columns without rows prima..ultima, in a table of their own (false: no memory).
bool senzaRighe(const TabellaColonne& t, std::int32_t prima, std::int32_t ultima, TabellaColonne& out) {
    const std::int32_t n = t.capacita();
    const std::int32_t resto = n - (ultima - prima + 1);
    TabellaColonne nuova(t.righe());
    if (!nuova.dimensiona(resto)) return false;
    const std::size_t passo = static_cast<std::size_t>(t.righe());
    if (prima > 0) std::memcpy(nuova.colonna(1), t.colonna(1), static_cast<std::size_t>(prima) * passo);
    if (ultima + 1 < n)
        std::memcpy(nuova.colonna(prima + 1), t.colonna(ultima + 2), static_cast<std::size_t>(n - 1 - ultima) * passo);
    // `out` is replaced only after the copy has succeeded, so on failure the caller's table is
    // untouched.
    out = std::move(nuova);
    return true;
}

const QString MemoriaInsufficiente = QStringLiteral("Impossibile visualizzare le colonne, memoria insufficiente.");

} // namespace

void DimensionaGrigliaColonne(QTableView* griglia) {
    const QFontMetrics fm(griglia->font());
    // The view's text margins on both sides, the grid line, and one character of air.
    const int margine = 2 * (griglia->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, griglia) + 1) + 1 +
                        fm.averageCharWidth();
    // Seven sample numbers, formatted as a grid column, whose measured text sets the width of
    // column 1.
    const std::uint8_t sette[] = {88, 88, 88, 88, 88, 88, 88};
    // The twip floors are 1600/15 = 106 and 2800/15 = 186 pixels in integer division. A text 60 px
    // wide plus a 15 px margin gives 75, so the floor of 106 wins.
    const int ordinale = std::max(1600 / Twip, fm.horizontalAdvance(QStringLiteral("40000000")) + margine);
    const int numeri = std::max(2800 / Twip, fm.horizontalAdvance(ModelloColonne::TestoColonna(sette, 7)) + margine);
    griglia->setColumnWidth(0, ordinale);
    griglia->setColumnWidth(1, numeri);
    // Both columns, the frame on both sides and a vertical scroll bar, so neither column is
    // clipped when the bar appears.
    griglia->setMinimumWidth(ordinale + numeri + 2 * griglia->frameWidth() +
                             griglia->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, griglia));
}

std::int32_t CalcolaIndiceCella(std::int32_t riga, std::int32_t colonna) { return riga * ColonneGriglia + colonna; }

void SvuotaGriglia(Contesto& c) {
    FinestraPrincipale* m = c.trovaInterfaccia<FinestraPrincipale>();
    if (!m) return;
    m->ModelloGriglia()->svuota();
    m->ConteggioGriglia()->setText(QStringLiteral("0"));
}

void SvuotaGrigliaSeElenca(Contesto& c, InsiemeColonne insieme) {
    if (InsiemeElencato(c) == insieme) SvuotaGriglia(c);
}

InsiemeColonne InsiemeElencato(Contesto& c) {
    FinestraPrincipale* m = c.trovaInterfaccia<FinestraPrincipale>();
    return m ? m->ModelloGriglia()->insieme() : InsiemeColonne::Nessuno;
}

void ElencaColonneSistema(Contesto& c) {
    FinestraPrincipale* m = c.trovaInterfaccia<FinestraPrincipale>();
    if (!m) return;
    const Sistema& s = c.sistema();
    // Every exit below restores this cursor and unloads the progress box, on failure as well.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* f17 = c.carica<Form17>();
    f17->ImpostaTesto(QStringLiteral("Visualizzazione in corso..."));
    f17->ImpostaMassimo(0);
    f17->Mostra();

    DimensionaGrigliaColonne(m->GrigliaColonne());

    // Reduced columns take precedence over merged ones, and merged over conditioned. The
    // conditioned count is capped by the table's capacity so the listing never reads past it.
    const TabellaColonne* tabella = &s.Condizionate;
    std::int32_t quante = std::min(s.NumCondizionate, s.Condizionate.capacita());
    InsiemeColonne quale = InsiemeColonne::Condizionate;
    if (s.Ridotte.capacita() > 0) {
        tabella = &s.Ridotte;
        quante = s.Ridotte.capacita();
        quale = InsiemeColonne::Ridotte;
    } else if (s.Settine.capacita() > 0) {
        tabella = &s.Settine;
        quante = s.Settine.capacita();
        quale = InsiemeColonne::Settine;
    }
    // With 0 or 1 columns the bar keeps its maximum of 0.
    if (quante > 1) f17->ImpostaMassimo(quante - 1);

    // The max with 0 keeps a negative conditioned count from reaching the model.
    if (!m->ModelloGriglia()->elenca(*tabella, std::max(quante, 0), quale)) {
        MsgBox(MemoriaInsufficiente, Pulsanti::OK, Icona::Critical, QStringLiteral("Errore"));
        m->ConteggioGriglia()->setText(QStringLiteral("0"));
        QApplication::restoreOverrideCursor();
        c.scarica<Form17>();
        return;
    }
    if (quante > 1) f17->ImpostaValore(quante - 1);
    // Selects the first row; with an empty listing this only clears the selection.
    rendiCorrente(m, 0);
    m->ConteggioGriglia()->setText(Q(FormatoMigliaia(m->ModelloGriglia()->righe())));
    QApplication::restoreOverrideCursor();
    c.scarica<Form17>();
}

void EliminaColonneSistema(Contesto& c) {
    FinestraPrincipale* m = c.trovaInterfaccia<FinestraPrincipale>();
    if (!m) return;
    Sistema& s = c.sistema();
    ModelloColonne* modello = m->ModelloGriglia();
    // Deleting rows needs the selection marker, at least one listed row and a known listed set.
    // Otherwise a whole set is offered for deletion.
    const bool selezione = m->SelezioneValida() && modello->righe() >= 1 &&
                           modello->insieme() != InsiemeColonne::Nessuno;

    if (!selezione) {
        // A whole set.
        if (s.Ridotte.capacita() == 0) {
            // Without any conditioned columns there is nothing to delete, and no question is
            // asked.
            if (s.NumCondizionate < 1) return;
            if (MsgBox(QStringLiteral("Si vogliono eliminare le colonne condizionate dalla memoria?"), Pulsanti::YesNo,
                       Icona::Question, TitoloProgramma, 2) != Risposta::Yes)
                return;
            // Deleting the conditioned columns also empties the reduced and merged sets built from
            // them, and resets the scan state and the description.
            s.Ridotte.svuota(6);
            s.Settine.svuota(7);
            s.Condizionate.svuota(6);
            s.NumCondizionate = 0;
            s.ColonnaCorrente.fill(0);
            s.NumEsaminate = 0;
            s.Interrompi = false;
            s.DescrizioneSistema = "Nessuna";
            s.SistemaSalvato = false;
            s.ImpostaPannello(2, "Condizionate:  " + FormatoMigliaia(0));
        } else {
            if (MsgBox(QStringLiteral("Si vogliono eliminare le colonne ridotte dalla memoria?"), Pulsanti::YesNo,
                       Icona::Question, TitoloProgramma, 2) != Risposta::Yes)
                return;
            // Only the reduced set goes; the merged and conditioned sets stay.
            s.Ridotte.svuota(6);
            // Not reduced any more: no reduction to describe.
            s.DescrizioneSistema = "Nessuna";
            s.SistemaSalvato = false;
        }
        // What the windows computed was of columns that are gone.
        c.AnnunciaColonneCambiate();
        // Merged columns left under the reduced ones are the ones played now.
        s.ImpostaPannello(3, s.Settine.capacita() > 0 ? PannelloAccorpate(s.Settine.capacita())
                                                      : std::string(PannelloRidotteVuoto));
        s.ImpostaPannello(4, TestoCostoSistema(s));
        // The grid may have listed the deleted set, so it is emptied in both cases.
        SvuotaGriglia(c);
        return;
    }

    // The selected rows.
    std::int32_t prima = 0, ultima = 0;
    intervalloSelezionato(m, prima, ultima);
    TabellaColonne rimaste;
    // The smaller table is built before the grid changes, so a failure leaves the grid and the
    // system alike.
    if (!senzaRighe(modello->colonne(), prima, ultima, rimaste)) {
        // Nothing is changed when the rebuilt set can't get its memory.
        MsgBox(MemoriaInsufficiente, Pulsanti::OK, Icona::Critical, QStringLiteral("Errore"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The grid drops the same span, so the grid and the rebuilt set hold the same rows.
    modello->eliminaRighe(prima, ultima);
    const std::int32_t righe = modello->righe();
    // Only the set the grid listed is rebuilt, from exactly the rows it still holds.
    switch (modello->insieme()) {
    case InsiemeColonne::Ridotte:
        s.Ridotte = std::move(rimaste);
        if (righe == 0) {
            // Every reduced column selected: the system is not reduced any more, as when the whole
            // reduced set is deleted, and costs its conditioned columns.
            s.DescrizioneSistema = "Nessuna";
            s.ImpostaPannello(3, PannelloRidotteVuoto);
        } else {
            // The reduction's guarantee may have gone with the deleted columns.
            s.DescrizioneSistema = DescrizioneColonneTolte(s.DescrizioneSistema);
            s.ImpostaPannello(3, "Ridotte: " + FormatoMigliaia(righe));
        }
        break;
    case InsiemeColonne::Settine:
        s.Settine = std::move(rimaste);
        // Every merged row selected: the system is not merged any more, as after "Disaccorpa",
        // and plays its conditioned columns again.
        s.ImpostaPannello(3, righe == 0 ? std::string(PannelloRidotteVuoto) : PannelloAccorpate(righe));
        break;
    case InsiemeColonne::Condizionate:
    case InsiemeColonne::Nessuno:
        s.Condizionate = std::move(rimaste);
        // The count follows the table, which never keeps spare columns here.
        s.NumCondizionate = righe;
        s.ImpostaPannello(2, "Condizionate: " + FormatoMigliaia(righe));
        break;
    }
    s.SistemaSalvato = false;
    c.AnnunciaColonneCambiate();
    // Resets the marker, so a further "Elimina" without a new selection offers a whole set.
    m->ImpostaSelezioneValida(false);
    // The row after the deleted block becomes current, or the new last row. With 10 rows and 7..9
    // deleted, righe is 7 and min(7, 6) selects row 6; with none left, -1 clears the selection.
    rendiCorrente(m, std::min(prima, righe - 1));
    QApplication::restoreOverrideCursor();
    m->ConteggioGriglia()->setText(Q(FormatoMigliaia(righe)));
    // The cost is computed after the sets and panels above have changed.
    s.ImpostaPannello(4, TestoCostoSistema(s));
    m->TogliFuoco();
}

int RigheGriglia(Contesto& c) {
    FinestraPrincipale* m = c.trovaInterfaccia<FinestraPrincipale>();
    return m ? m->ModelloGriglia()->righe() : 0;
}

bool AccodaColonnaGriglia(Contesto& c, const std::uint8_t* numeri, int quante) {
    FinestraPrincipale* m = c.trovaInterfaccia<FinestraPrincipale>();
    // An empty grid lists no set, so there is nothing to append to.
    if (!m || m->ModelloGriglia()->righe() < 1) return false;
    if (!m->ModelloGriglia()->accoda(numeri, quante)) return false;
    m->ConteggioGriglia()->setText(QString::number(m->ModelloGriglia()->righe()));
    return true;
}

} // namespace quintora
