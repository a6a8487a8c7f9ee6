#pragma once
// The section "Condizioni" of the listing: one block per active condition kind, in a fixed order,
// framed together under a heading box, running on to continuation pages that repeat the heading.
#include <cstdint>

#include "platform/documento_stampa.h"

namespace quintora {

struct ParametriCondizioni;
class ImpostazioniCondizioni;

// Draws the section from line cursor `cursore` (1300 on page 1); returns the cursor after it.
// It reads the active flags, the sum and even/odd parameters, the positions and the fixed
// numbers from `p`, and the other values as the editor `editor` holds them.
std::int32_t StampaSezioneCondizioni(DocumentoStampa& d, std::int32_t cursore, const ParametriCondizioni& p,
                                     const ImpostazioniCondizioni& editor);
// Starts a continuation page of the section.
void AggiungiPaginaCondizioni(DocumentoStampa& d);

} // namespace quintora
