#include "app/core/esito_riduzione.h"

#include <QLabel>

#include "app/core/contesto.h"
#include "app/core/form2.h"
#include "app/core/form5.h"

namespace quintora {

CallbackAvanzamento CallbackForm2(Form2* f2) {
    return [f2](const Avanzamento& a) {
        if (a.massimo != f2->massimo()) f2->ImpostaMassimo(a.massimo);
        if (a.soloBarra) {
            f2->ImpostaValore(a.valore);
            return false;
        }
        return f2->Avanza(a.valore, a.esaminate, a.accettate);
    };
}

void MostraEsitoRiduzione(Contesto& c, const ValoriEsito& v) {
    auto* f5 = c.carica<Form5>();
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    f5->lblIntegrali->setText(q(v.lblIntegrali));
    f5->lblCondizionate->setText(q(v.lblCondizionate));
    f5->lblRidotte->setText(q(v.lblRidotte));
    f5->lblPerCondizionate->setText(q(v.lblPerCondizionate));
    f5->lblPercRidotte->setText(q(v.lblPercRidotte));
    c.scarica<Form2>();
    f5->MostraModale();
}

} // namespace quintora
