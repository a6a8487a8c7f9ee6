#include "app/core/registro.h"

namespace quintora {

void RegistroFinestre::scaricaVoce(std::type_index tipo) {
    auto it = std::find_if(voci_.begin(), voci_.end(), [&](const Voce& v) { return v.tipo == tipo; });
    if (it == voci_.end()) return;
    const Voce voce = *it;
    // Out of the registry first: from here on the window counts as unloaded, also for its own
    // unload step, and a new touch builds a fresh one.
    voci_.erase(it);
    voce.finestra->Form_Unload();
    if (auto* w = qobject_cast<QWidget*>(voce.oggetto)) w->hide();
    if (inChiusura_) delete voce.oggetto;
    else voce.oggetto->deleteLater();
}

void RegistroFinestre::avvisaColonneCambiate() {
    std::vector<Finestra*> caricate;
    caricate.reserve(voci_.size());
    for (const Voce& v : voci_) caricate.push_back(v.finestra);
    for (Finestra* f : caricate) {
        const bool ancoraCaricata =
            std::any_of(voci_.begin(), voci_.end(), [f](const Voce& v) { return v.finestra == f; });
        if (ancoraCaricata) f->ColonneCambiate();
    }
}

RegistroFinestre::~RegistroFinestre() {
    inChiusura_ = true;
    scaricaTutte(nullptr);
}

void RegistroFinestre::scaricaTutte(const Finestra* tranne) {
    // Bounded: an unload step may load another window, but never endlessly.
    for (int giri = 0; giri < 10000; ++giri) {
        const Voce* scelta = nullptr;
        for (const auto& v : voci_) {
            if (v.finestra == tranne) continue;
            if (!scelta || v.finestra->ordineChiusura() < scelta->finestra->ordineChiusura()) scelta = &v;
        }
        if (!scelta) return;
        scaricaVoce(scelta->tipo);
    }
}

} // namespace quintora
