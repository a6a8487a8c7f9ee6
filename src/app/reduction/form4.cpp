#include "app/reduction/form4.h"

#include "app/core/contesto.h"
#include "app/core/segnaposto.h"

namespace quintora {

void Form4::Form_Load() { contesto_.parametriRiduzione().LivelloCompressione = 0; }

void Form4::SelezionaGaranzia(int punti) {
    Option1 = punti == 5;
    Option2 = punti == 4;
    Option3 = punti == 3;
}

void Form4::impostaLivello(int minima, int media, int massima) {
    auto& livello = contesto_.parametriRiduzione().LivelloCompressione;
    if (Option8) livello = static_cast<std::int16_t>(minima);
    else if (Option9) livello = static_cast<std::int16_t>(media);
    else if (Option10) livello = static_cast<std::int16_t>(massima);
}

void Form4::SelezionaOption4() {
    Option4 = true;
    Option5 = false;
    Option12Visibile = false;
    Check1Abilitato = true;
    impostaLivello(2, 5, 10);
    if (Check1) Frame2Visibile = false;
}

void Form4::SelezionaOption5() {
    Option4 = false;
    Option5 = true;
    Option12Visibile = false;
    Check1Abilitato = true;
    impostaLivello(40, 19, 2);
    if (Check1) Frame2Visibile = false;
}

void Form4::ImpostaCheck1(bool spuntato) {
    if (Check1 == spuntato) return;  // no change, no handling
    Check1 = spuntato;
    Frame2Visibile = !spuntato;
}

void Form4::MostraModale() {
    MostraForm4Provvisorio(contesto_);
    contesto_.scarica<Form4>();
}

} // namespace quintora
