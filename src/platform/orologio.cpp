/*
 * Keeps an optional fixed date; Oggi returns it, else the system's current date.
 */
#include "platform/orologio.h"

namespace quintora {

namespace {
std::optional<QDate> fissato;
}

QDate Oggi() { return fissato.value_or(QDate::currentDate()); }

void ImpostaOggi(std::optional<QDate> giorno) { fissato = giorno; }

} // namespace quintora
