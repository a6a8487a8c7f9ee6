/*
 * Gives a fresh set of condition parameters the editor's starting shape: every kind off, each
 * list-shaped array with no item columns, the single values zero.
 */
#include "engine/conditions/parametri.h"

namespace quintora {

void DimensionaParametriIniziali(ParametriCondizioni& p) {
    p.CondizioneAttiva.fill(false);
    p.ColonneFiltroNumeri.dimensiona(90, 0);
    p.ColonneFiltroPunti.dimensiona(7, 0);
    p.Sezioni.dimensiona(6, 0);
    // Columns 0..91 let each number 1..90 index its own cell, with column 91 holding the
    // position's on flag.
    p.PosizioniNumeri.dimensiona(6, 91);
    p.SequelePD.dimensiona(4, 0);
    p.SequelePresenze.dimensiona(7, 0);
    p.ParConsecutivita.fill(0);
    p.ParInterruzioni.fill(0);
    p.ParSomma.fill(0);
    p.ParPariDispari.fill(0);
    p.ParDistanza.fill(0);
    p.ParInterruzioniPD.fill(0);
    p.ParGruppiPD.dimensiona(2, 7);
}

} // namespace quintora
