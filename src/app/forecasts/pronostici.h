#pragma once
// What the forecast dialog and the back-test window share: the archive of draws read once into
// memory, the archive size with the delay ranking that the delay window's load leaves, table
// Pronostico, the reading of their number boxes, and the few things they do to the main window's
// forecast boxes.
#include <QString>
#include <cstdint>
#include <memory>

#include "engine/forecasts/archivio_pronostici.h"
#include "engine/forecasts/generatore.h"

class QLineEdit;

namespace quintora {

class Contesto;

// The draws of table sestine in id order. On failure `errore` holds the database's text and the
// archive read is empty.
std::unique_ptr<ArchivioPronostici> LeggiArchivioPronostici(QString& errore);

// The archive size T for the windows' checks. When the delay window is not open, its load is
// reproduced: the delay ranking of the whole archive goes into the shared arrays (and its failure
// shows the "ERRORE" box, as the window would). An open delay window is left as it is.
std::int32_t TotaleEstrazioniArchivio(Contesto& c, const ArchivioPronostici& a);

// Empties table Pronostico and writes its 90 rows in ascending Numeri, in one transaction with
// bound values. On failure nothing changes and `errore` holds the database's text.
bool ScriviTabellaPronostico(const TabellaPronostico& t, QString& errore);

// ---- number boxes ----
// The value of a box: the number its text begins with, 0 for none.
double ValoreBox(const QLineEdit* box);
// A count of numbers: the box's value rounded to a whole number and kept within 6..90.
int NumeriDaBox(const QLineEdit* box);
// A percentage kept within 0..100.
double PercentualeDaBox(const QLineEdit* box);
// The plain text of a value: "70", "66.5", "-30".
QString TestoValore(double v);
// Writes `testo` into the box only when it differs (a box set to its own text raises no change).
void ScriviBox(QLineEdit* box, const QString& testo);

// ---- the main window's forecast boxes (nothing happens without a main window) ----
bool PronosticoSpuntato(Contesto& c, int numero);
// Ticks or unticks the box of `numero`; a change runs the box's click handling.
void SpuntaPronostico(Contesto& c, int numero, bool spuntato);
// The count beside the forecast grid.
void ScriviConteggioPronostico(Contesto& c, const QString& testo);
// "Salva" of the File menu and the toolbar's "salva" together.
void AbilitaSalvaPrincipale(Contesto& c, bool abilita);
void ImpostaTitoloPrincipale(Contesto& c, const QString& titolo);

} // namespace quintora
