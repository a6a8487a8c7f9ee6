#pragma once
// Today's date as the program sees it: the system's, unless a test has fixed another, so that what
// depends on the day (the date a draw typed by hand gets, the dates the archive accepts) reads the
// same day however long a test runs, midnight included.
#include <QDate>
#include <optional>

namespace quintora {

QDate Oggi();

// Fixes the day Oggi() returns; std::nullopt gives the system's back.
void ImpostaOggi(std::optional<QDate> giorno);

} // namespace quintora
