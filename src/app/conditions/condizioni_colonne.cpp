/*
 * Records the forecast, the parameters and the editor's settings under which the columns in memory
 * were made. They are kept in the context as a shared immutable snapshot. Readers get that
 * snapshot while the forecast is still the one it was fixed for, and otherwise the settings as
 * they stand now.
 */
#include "app/conditions/condizioni_colonne.h"

#include "app/conditions/form3.h"
#include "app/core/contesto.h"

namespace quintora {
namespace {

// Copies the Form3 editor's ImpostazioniCondizioni base when the editor is loaded, else uses
// default-constructed settings.
CondizioniDelleColonne comeStanno(Contesto& c) {
    const Form3* editor = c.trova<Form3>();
    return {c.sistema().NumeriPronostico, c.parametri(),
            editor ? static_cast<const ImpostazioniCondizioni&>(*editor) : ImpostazioniCondizioni()};
}

} // namespace

void FissaCondizioniDelleColonne(Contesto& c) {
    // A new immutable snapshot replaces the old one; holders of the previous pointer keep theirs.
    c.condizioniColonne = std::make_shared<const CondizioniDelleColonne>(comeStanno(c));
}

void DimenticaCondizioniDelleColonne(Contesto& c) { c.condizioniColonne.reset(); }

const CondizioniDelleColonne& CondizioniDelleColonneInMemoria(Contesto& c, CondizioniDelleColonne& adesso) {
    const auto& fissate = c.condizioniColonne;
    // The snapshot counts only while NumeriPronostico is unchanged; any other forecast falls back
    // to the current settings, and `adesso` must outlive the returned reference.
    if (fissate && fissate->pronostico == c.sistema().NumeriPronostico) return *fissate;
    adesso = comeStanno(c);
    return adesso;
}

} // namespace quintora
