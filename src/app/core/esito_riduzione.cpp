#include "app/core/esito_riduzione.h"

#include <QLabel>

#include <memory>
#include <utility>

#include "app/core/contesto.h"
#include "app/core/form2.h"
#include "app/core/form5.h"

namespace quintora {

// A greedy cover calls back millions of times, so a call does as little as it can: the phase line
// and the bar change only when they change, and the event loop runs when the dialog says it is due.
CallbackAvanzamento CallbackForm2(Form2* f2) {
    auto fase = std::make_shared<std::pair<int, int>>(-1, -1);   // of the phase line
    return [f2, fase](const Avanzamento& a) {
        if (a.fasi > 0 && (a.fase != fase->first || a.fasi != fase->second)) {
            f2->Label1->setText(Form2::TestoFase(a.fase, a.fasi));
            *fase = {a.fase, a.fasi};
        }
        if (a.massimo != f2->massimo()) {
            f2->ImpostaMassimo(a.massimo);
            f2->ImpostaValore(a.valore);
        } else if (a.valore != f2->valore()) {
            f2->ImpostaValore(a.valore);
        }
        if (a.soloBarra) return false;
        if (f2->lblEsaminate->isVisible()) f2->ImpostaContatori(a.esaminate, a.accettate);
        return f2->Punto();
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
    f5->MostraInterruzione(q(v.lblInterruzione));
    c.scarica<Form2>();
    f5->MostraModale();
}

} // namespace quintora
