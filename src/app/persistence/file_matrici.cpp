/*
 * Wraps the engine's matrix reader and writer with a wait cursor and the Form17 progress box.
 * Loading also shows the development on a Form2 bar, created only when the engine first reports
 * it. Each form is unloaded and the cursor restored before any message appears.
 */
#include "app/persistence/file_matrici.h"

#include <QApplication>
#include <QFile>

#include "app/core/contesto.h"
#include "app/core/form17.h"
#include "app/core/form2.h"
#include "engine/core/sistema.h"
#include "engine/persistence/file_matrice.h"
#include "engine/reduction/garanzia_matrice.h"
#include "platform/messaggi.h"

namespace quintora {

void MostraErroreIO(const QString& errore) {
    MsgBox(QStringLiteral("Si è verificato l'errore seguente: ") + errore, Pulsanti::OK, Icona::Critical,
           QStringLiteral("Errore di I/O"));
}

namespace {

// Converts the path to the local file-system encoding for the engine's std::string interface.
std::string percorsoLocale(const QString& percorso) { return QFile::encodeName(percorso).toStdString(); }

bool caricaMatrice(Contesto& c, const QString& percorso, TipoMatrice tipo, std::int32_t colonneAttese) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* f17 = c.carica<Form17>();
    f17->ImpostaTesto(QStringLiteral("Apertura file in corso..."));
    // A crossword's row count is known beforehand. Otherwise 100 holds until the first read
    // callback supplies the real total.
    f17->ImpostaMassimo(tipo == TipoMatrice::Cruciverba ? colonneAttese : 100);
    f17->Mostra();
    bool massimoImpostato = tipo == TipoMatrice::Cruciverba;
    auto lettura = [&](std::int32_t riga, std::int32_t righe) {
        if (!massimoImpostato) {
            // Only the first callback of a reduction matrix sets the maximum, from the row count
            // the engine reports.
            f17->ImpostaMassimo(righe);
            massimoImpostato = true;
        }
        f17->ImpostaValore(riga);
    };
    // The development shows on the progress dialog's bar; the dialog stays hidden, as it only
    // carries the bar.
    Form2* f2 = nullptr;
    auto sviluppo = [&](Sistema& s) {
        if (!f2) {
            f2 = c.carica<Form2>();
            // With a 20-number forecast the maximum is 38,760 six-number columns.
            f2->ImpostaMassimo(Combinazioni(s.dimensionePronostico(), 6));
        }
        return !f2->Avanza(s.NumCondizionate);
    };
    std::string errore;
    const EsitoMatrice esito = CaricaMatrice(c.sistema(), percorsoLocale(percorso), tipo, colonneAttese, errore, lettura, sviluppo);
    if (f2) {
        // The bar is filled to its end before the form is unloaded.
        f2->ImpostaValore(f2->massimo());
        c.scarica<Form2>();
    }
    c.scarica<Form17>();
    QApplication::restoreOverrideCursor();
    // Only a file error returns false. Memory running out shows its own message but still returns
    // true.
    if (esito == EsitoMatrice::ErroreFile) {
        MostraErroreIO(QString::fromStdString(errore));
        return false;
    }
    if (esito == EsitoMatrice::MemoriaEsaurita)
        MsgBox(QStringLiteral("Memoria esaurita."), Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
    return true;
}

} // namespace

bool CaricaMatriceRiduzione(Contesto& c, const QString& percorso) {
    return caricaMatrice(c, percorso, TipoMatrice::Riduzione, 0);
}

bool CaricaMatriceCruciverba(Contesto& c, const QString& percorso, const QString&, std::int16_t, std::int16_t colonne) {
    return caricaMatrice(c, percorso, TipoMatrice::Cruciverba, colonne);
}

bool ScriviMatrice(Contesto& c, const QString& percorso) {
    // Returns before setting the cursor or loading any form.
    if (percorso.isEmpty()) return false;
    const Sistema& s = c.sistema();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* f17 = c.carica<Form17>();
    f17->Mostra();
    // The bar counts reduced columns, and the callback advances it once per column written.
    f17->ImpostaMassimo(s.Ridotte.capacita());
    std::string errore;
    const bool ok = ScriviFileMatrice(percorsoLocale(percorso), s.Ridotte, s.NumeriPronostico, GaranziaEsportata(s), errore,
                                      [f17](std::int32_t colonna) { f17->ImpostaValore(colonna); });
    QApplication::restoreOverrideCursor();
    c.scarica<Form17>();
    if (!ok) MostraErroreIO(QString::fromStdString(errore));
    return ok;
}

} // namespace quintora
