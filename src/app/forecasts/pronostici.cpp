/*
 * Helpers shared by the forecast windows. They read the draws into an ArchivioPronostici and take
 * its size, and they replace table Pronostico inside one transaction. They also turn a box's text
 * into a rounded or clamped value and write a box only when its text changes. The last five pass
 * actions to the main window's forecast boxes and do nothing when no FinestraPrincipale is found.
 */
#include "app/forecasts/pronostici.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "app/archive/archivio.h"
#include "app/archive/form15.h"
#include "app/core/contesto.h"
#include "app/core/finestra_principale.h"
#include "engine/core/colonna_manuale.h"
#include "platform/database.h"

namespace quintora {

std::unique_ptr<ArchivioPronostici> LeggiArchivioPronostici(QString& errore) {
    std::vector<Estrazione> estrazioni;
    // A failed read still yields an archive, an empty one, so callers always get a non-null
    // pointer.
    if (!LeggiArchivio(estrazioni, errore)) estrazioni.clear();
    return std::make_unique<ArchivioPronostici>(std::move(estrazioni));
}

std::int32_t TotaleEstrazioniArchivio(Contesto& c, const ArchivioPronostici& a) {
    // The ranking is computed only when Form15 isn't loaded; the returned size does not depend on
    // it.
    if (!c.caricata<Form15>()) CalcolaRitardiArchivio(c);
    return a.dimensione();
}

bool ScriviTabellaPronostico(const TabellaPronostico& t, QString& errore) {
    QSqlDatabase db = DbArchivio();
    // Every failure after the transaction has opened goes through here, so the table is rolled
    // back to its previous rows.
    auto fallito = [&](const QSqlQuery& q) {
        errore = q.lastError().text();
        db.rollback();
        return false;
    };
    if (!db.isOpen() || !db.transaction()) {
        errore = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    // The delete and every insert belong to the same transaction, so a failed insert also restores
    // the deleted rows.
    if (!q.exec(QStringLiteral("DELETE FROM Pronostico"))) return fallito(q);
    if (!q.prepare(QStringLiteral("INSERT INTO Pronostico (Numeri, posizioni_ritardo, frequenze_posizioni_ritardo, "
                                  "frequenze) VALUES (?, ?, ?, ?)")))
        return fallito(q);
    // The statement is prepared once and bound per row; addBindValue is positional, so these four
    // calls must follow the column order of the INSERT.
    for (const RigaPronostico& r : t) {
        q.addBindValue(r.Numeri);
        q.addBindValue(r.posizioni_ritardo);
        q.addBindValue(r.frequenze_posizioni_ritardo);
        q.addBindValue(r.frequenze);
        if (!q.exec()) return fallito(q);
    }
    if (!db.commit()) {
        errore = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

double ValoreBox(const QLineEdit* box) { return ValoreCasella(box->text().toStdString()); }

int NumeriDaBox(const QLineEdit* box) {
    const double v = std::nearbyint(ValoreBox(box));
    // The value is rounded first and then clamped: 5.4 gives 5 and then 6, and 91.6 gives 92 and
    // then 90.
    return v < 6 ? 6 : v > 90 ? 90 : static_cast<int>(v);
}

double PercentualeDaBox(const QLineEdit* box) {
    const double v = ValoreBox(box);
    return v < 0 ? 0 : v > 100 ? 100 : v;
}

// Up to 15 significant digits with no trailing zeros, so 30 prints as "30" and 66.5 as "66.5".
QString TestoValore(double v) { return QString::number(v, 'g', 15); }

void ScriviBox(QLineEdit* box, const QString& testo) {
    // Skipping an equal write avoids a textChanged signal, which is what stops the Text2/Text3
    // pair from calling each other endlessly.
    if (box->text() != testo) box->setText(testo);
}

bool PronosticoSpuntato(Contesto& c, int numero) {
    const FinestraPrincipale* p = c.trovaInterfaccia<FinestraPrincipale>();
    return p && p->PronosticoSpuntato(numero);
}

void SpuntaPronostico(Contesto& c, int numero, bool spuntato) {
    if (auto* p = c.trovaInterfaccia<FinestraPrincipale>()) p->SpuntaPronostico(numero, spuntato);
}

void ScriviConteggioPronostico(Contesto& c, const QString& testo) {
    if (auto* p = c.trovaInterfaccia<FinestraPrincipale>()) p->ImpostaConteggioPronostico(testo);
}

void AbilitaSalvaPrincipale(Contesto& c, bool abilita) {
    if (auto* p = c.trovaInterfaccia<FinestraPrincipale>()) p->AbilitaSalva(abilita);
}

void ImpostaTitoloPrincipale(Contesto& c, const QString& titolo) {
    if (auto* p = c.trovaInterfaccia<FinestraPrincipale>()) p->ImpostaTitolo(titolo);
}

} // namespace quintora
