#include "app/main/gestionesistema.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "app/conditions/condizioni_colonne.h"
#include "app/conditions/form3.h"
#include "app/core/contesto.h"
#include "app/main/frmownmnu.h"
#include "app/core/finestre_spoglio.h"
#include "app/core/quote_sistema.h"
#include "app/core/versione.h"
#include "app/core/visualizzazione.h"
#include "engine/core/informazioni_sistema.h"
#include "platform/database.h"

namespace quintora {

void AzzeraSistema(Contesto& c) {
    Sistema& s = c.sistema();
    c.parametri().CondizioneAttiva.fill(false);
    DimenticaCondizioniDelleColonne(c);
    c.scarica<Form3>();
    ScaricaForm6(c);
    c.AnnunciaColonneCambiate();
    frmOwnMnu* m = c.trova<frmOwnMnu>();
    if (m) {
        // Each box that changes runs the forecast grid's handling.
        for (QPushButton* b : m->chkPron) b->setChecked(false);
    }
    SvuotaGriglia(c);
    AzzeraDatiSistema(s);
    SvuotaQuoteSistema(c);
    c.NomeFileSistema.clear();
    if (m) {
        m->AbilitaSalva(false);
        m->setWindowTitle(TitoloSenzaNome);
    }
}

bool LeggiCostoColonna(Contesto& c) {
    if (!DbArchivioAperto()) return false;
    QSqlQuery q(DbArchivio());
    if (!q.exec(QStringLiteral("SELECT costocol FROM costo LIMIT 1")) || !q.next()) return false;
    bool ok = false;
    const double euro = q.value(0).toString().toDouble(&ok);
    // Only a price the information dialog accepts is taken: anything else (not a number, infinite,
    // zero, negative, above the limit) would be no price or overflow every cost computed from it.
    // More than four decimals are rounded to the money type's four.
    if (!ok || !std::isfinite(euro)) return false;
    const double euroMassimi = static_cast<double>(CostoLimite) / static_cast<double>(UnEuro);
    if (euro <= 0 || euro > euroMassimi) return false;
    const auto costo = static_cast<Denaro>(std::llround(euro * static_cast<double>(UnEuro)));
    if (!CostoAmmesso(costo)) return false;
    c.sistema().CostoColonna = costo;
    return true;
}

} // namespace quintora
