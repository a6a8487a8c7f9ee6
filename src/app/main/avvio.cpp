#include "app/main/avvio.h"

#include <QDir>
#include <QFile>

#include "app/core/contesto.h"
#include "app/main/frmctrlschermo.h"
#include "app/main/frmownmnu.h"
#include "app/reduction/matrici.h"
#include "platform/cartella.h"
#include "platform/database.h"

namespace quintora {

bool AvviaProgramma(Contesto& c) {
    // An update of the matrices that a kill or a power cut interrupted is finished or undone
    // before any window can list them.
    RiprendiInstallazioneMatrici(CartellaMatrici());
    auto* avvio = c.carica<frmCtrlSchermo>();
    if (!avvio->databaseAperto()) {
        ChiudiProgramma(c);
        return false;
    }
    avvio->showMaximized();
    avvio->Form_Activate();
    return c.caricata<frmOwnMnu>();
}

void ChiudiProgramma(Contesto& c) {
    c.registro().scaricaTutte(c.trova<frmOwnMnu>());
    ChiudiDbArchivio();
}

int EliminaFilePagina(const QString& cartella) {
    const QDir dir(cartella);
    const QStringList nomi =
        dir.entryList({QStringLiteral("~EMF*.emf"), QStringLiteral("~Pagina*.emf")}, QDir::Files | QDir::CaseSensitive);
    int eliminati = 0;
    for (const QString& nome : nomi)
        if (QFile::remove(dir.filePath(nome))) ++eliminati;
    return eliminati;
}

} // namespace quintora
