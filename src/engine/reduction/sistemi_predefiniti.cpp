/*
 * Builds the file names and texts that the ready-system dialogs show for crossword and matrix
 * systems, and reads the number at the start of a matrix header line. Each function only formats
 * or reads its own arguments.
 */
#include "engine/reduction/sistemi_predefiniti.h"

#include <cctype>

namespace quintora {

std::string FileCruciverba(const SistemaCruciverba& s) {
    return std::string(s.griglia) + "_G" + std::to_string(s.garanzia) + ".cru";
}

std::string DescrizioneCruciverba(const SistemaCruciverba& s) {
    const std::string g = std::to_string(s.garanzia);
    // The doubled blanks after "di", "genera" and "del" belong to the text as shown, and CR LF
    // joins the three lines with none after the last.
    return "Sistema basato su un pronostico di  " + std::to_string(s.numeri) + " numeri in matrice di " + s.griglia +
           ".\r\n" + "Il sistema genera  " + std::to_string(s.colonne) + " colonne con garanzia del  " + g + ".\r\n" +
           "NB. La garanzia di vincita di questo sistema a cruciverba si ottiene solamente se in una delle righe o "
           "colonne della matrice sono presenti almeno " + g + " numeri estratti.";
}

std::string DescrizioneSistemaCruciverba(const SistemaCruciverba& s) {
    return "Cruciverba con riduzione a garanzia " + std::to_string(s.garanzia);
}

std::string VoceListaMatrici(const std::string& numeri, const std::string& colonne, const std::string& garanzia) {
    return "Sistema " + numeri + " numeri, " + colonne + " colonne, garanzia " + garanzia + " punti";
}

std::string DescrizioneSistemaMatrice(const std::string& garanzia) {
    return "Sistema con riduzione a matrice con garanzia " + garanzia;
}

std::string MessaggioPronosticoRichiesto(long long numeri) {
    // A number written as text gets a blank in front when it is not negative.
    const std::string n = numeri < 0 ? std::to_string(numeri) : " " + std::to_string(numeri);
    // For 10 the text reads "pronostico di  10 numeri". For -3 the sign takes the blank's place,
    // so only one blank is left.
    return "E' necessario impostare un pronostico di " + n + " numeri per utilizzare questo sistema!";
}

long long NumeroInizialeRiga(const std::string& riga) {
    std::size_t i = 0;
    while (i < riga.size() && (riga[i] == ' ' || riga[i] == '\t')) ++i;
    long long v = 0;
    // Reading stops at the first non-digit, so "  12 numeri" gives 12. Once v reaches
    // 1,000,000,000 no more digits are read, which keeps the result below ten billion.
    for (; i < riga.size() && std::isdigit(static_cast<unsigned char>(riga[i])) && v < 1'000'000'000; ++i)
        v = v * 10 + (riga[i] - '0');
    return v;
}

} // namespace quintora
