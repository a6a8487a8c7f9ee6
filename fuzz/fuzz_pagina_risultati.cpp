// The results-page reader on any bytes: every draw it gives is fit for the archive.
#include <QString>
#include <cstdlib>

#include "platform/pagina_risultati.h"

using namespace quintora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    const QString pagina = QString::fromUtf8(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(quanti));
    for (EstrazioneLetta e : ParseSuperEnalottoHTML(pagina))
        if (!NormalizzaEstrazione(e)) std::abort();
    return 0;
}
