#include "app/reduction/matrici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include <cstdio>
#include <new>

#include "app/conditions/preparazione.h"
#include "app/core/contesto.h"
#include "app/core/visualizzazione.h"
#include "app/core/finestre_spoglio.h"
#include "engine/core/formato.h"
#include "engine/persistence/file_matrice.h"
#include "engine/reduction/sistemi_predefiniti.h"
#include "platform/archivio_zip.h"
#include "platform/cartella.h"
#include "platform/leggi_impostazione.h"
#include "platform/messaggi.h"
#include "platform/rete.h"

namespace quintora {

namespace {

// Header lines are a few characters; anything longer is cut.
constexpr qint64 LunghezzaMassimaRiga = 256;

} // namespace

bool LeggiListaMatrici(const QString& cartella, QList<VoceMatrice>& voci, QString& errore) {
    voci.clear();
    const QStringList nomi = QDir(cartella).entryList(QDir::Files, QDir::Name);
    for (const QString& nome : nomi) {
        if (!nome.endsWith(QLatin1String(".mtr"), Qt::CaseSensitive)) continue;
        // A link to a named pipe is listed with the files: it is refused, never waited on.
        QFile f;
        QString perche;
        if (!ApriFileProgramma(f, cartella + QLatin1Char('/') + nome, std::numeric_limits<qint64>::max(), &perche)) {
            errore = nome + QStringLiteral(": ") + perche;
            return false;
        }
        QStringList righe;
        while (righe.size() < 3 && !f.atEnd()) {
            QByteArray riga = f.readLine(LunghezzaMassimaRiga);
            if (riga.endsWith('\n')) riga.chop(1);
            if (riga.endsWith('\r')) riga.chop(1);
            righe << QString::fromLatin1(riga);
        }
        if (righe.size() < 3) {
            errore = nome + QStringLiteral(": Input past end of file");
            return false;
        }
        voci.append({QString::fromStdString(VoceListaMatrici(righe[0].toStdString(), righe[1].toStdString(),
                                                             righe[2].toStdString())),
                     nome});
    }
    return true;
}

namespace {

std::string percorsoLocale(const QString& percorso) { return QFile::encodeName(percorso).toStdString(); }

// The crossword system whose file is `nome`, or none.
const SistemaCruciverba* cruciverbaDelFile(const QString& nome) {
    for (const SistemaCruciverba& s : SistemiCruciverba)
        if (nome == QString::fromStdString(FileCruciverba(s))) return &s;
    return nullptr;
}

// Whether a file of the package, once extracted, is one its reader accepts.
bool matriceAccettata(const QString& percorso, const QString& nome) {
    std::string errore;
    const SistemaCruciverba* s = cruciverbaDelFile(nome);
    const bool ok = s ? ControllaFileMatrice(percorsoLocale(percorso), TipoMatrice::Cruciverba, s->numeri, s->colonne, errore)
                      : ControllaFileMatrice(percorsoLocale(percorso), TipoMatrice::Riduzione, 0, 0, errore);
    if (!ok) qWarning("Pacchetto delle matrici: %s rifiutato: %s", qPrintable(nome), errore.c_str());
    return ok;
}

bool rinomina(const QString& da, const QString& a) {
    return ::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

// Whether anything, even a dangling link, has this name.
bool occupato(const QString& percorso) {
    struct stat st {};
    return ::lstat(QFile::encodeName(percorso).constData(), &st) == 0;
}

bool cartellaVera(const QString& percorso) {
    struct stat st {};
    return ::lstat(QFile::encodeName(percorso).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Moves the checked files of `nuove` into `cartella`, the files they replace aside into `vecchie`;
// on any failure puts everything back as it was.
bool sostituisci(const QString& nuove, const QString& vecchie, const QString& cartella, const QStringList& nomi) {
    QStringList spostate, inserite;
    auto annulla = [&] {
        for (const QString& n : inserite) QFile::remove(cartella + QLatin1Char('/') + n);
        for (const QString& n : spostate) rinomina(vecchie + QLatin1Char('/') + n, cartella + QLatin1Char('/') + n);
        return false;
    };
    for (const QString& n : nomi) {
        const QString destinazione = cartella + QLatin1Char('/') + n;
        if (cartellaVera(destinazione)) return annulla();
        if (occupato(destinazione)) {
            if (!rinomina(destinazione, vecchie + QLatin1Char('/') + n)) return annulla();
            spostate << n;
        }
        if (!rinomina(nuove + QLatin1Char('/') + n, destinazione)) return annulla();
        inserite << n;
    }
    return true;
}

} // namespace

bool VoceDelPacchettoMatrici(const QString& nome) {
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.startsWith(QLatin1Char('.')))
        return false;
    return (nome.size() > 4 && nome.endsWith(QLatin1String(".mtr"))) || cruciverbaDelFile(nome) != nullptr;
}

bool InstallaPacchettoMatrici(const QString& pacchetto, const QString& cartella) {
    const QString appoggio = QFileInfo(cartella).dir().filePath(QString::fromLatin1(CartellaAppoggioMatrici));
    const QString nuove = appoggio + QStringLiteral("/nuove"), vecchie = appoggio + QStringLiteral("/vecchie");
    // What a killed update left goes first (a link in its place is removed, never followed).
    auto sgombra = [&] { return !occupato(appoggio) || QFile::remove(appoggio) || QDir(appoggio).removeRecursively(); };
    const bool cartellaNuova = !occupato(cartella);
    bool ok = false;
    try {
        ok = sgombra() && QDir().mkpath(nuove) && QDir().mkpath(vecchie) &&
             (!cartellaNuova || QDir().mkdir(cartella)) && QFileInfo(cartella).isDir() &&
             EstraiZip(pacchetto, nuove, {LimiteEspansoMatrici, LimiteVoceMatrici}, VoceDelPacchettoMatrici);
        QStringList nomi;
        if (ok) {
            nomi = QDir(nuove).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& n : nomi) ok = ok && matriceAccettata(nuove + QLatin1Char('/') + n, n);
        }
        ok = ok && sostituisci(nuove, vecchie, cartella, nomi);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    sgombra();
    if (!ok && cartellaNuova) QDir().rmdir(cartella);
    return ok;
}

EsitoPacchettoMatrici AggiornaPacchettoMatrici(const QString& connessione) {
    const auto indirizzo = ValoreImpostazione(connessione, QString::fromLatin1(ImpostazioneIndirizzoMatrici));
    if (!indirizzo || indirizzo->trimmed().isEmpty()) return EsitoPacchettoMatrici::NonAggiornato;
    const QString pacchetto = PercorsoProgramma(QString::fromLatin1(NomePacchettoMatrici));
    const bool scaricato = ScaricaFile(indirizzo->trimmed(), pacchetto, LimitePacchettoMatrici);
    if (!scaricato || !QFileInfo::exists(pacchetto)) return EsitoPacchettoMatrici::NonAggiornato;
    const bool installato = InstallaPacchettoMatrici(pacchetto, CartellaMatrici());
    QFile::remove(pacchetto);
    return installato ? EsitoPacchettoMatrici::Aggiornato : EsitoPacchettoMatrici::NonAggiornato;
}

bool DisattivaCondizioniPerSistema(Contesto& c) {
    return ChiediDisattivaCondizioni(
        c, QStringLiteral("Ci sono delle condizioni attive, per applicare questo sistema verranno disattive.\rProseguire?"));
}

void ConcludiSistemaApplicato(Contesto& c, const QString& descrizione) {
    Sistema& s = c.sistema();
    ScaricaForm9(c);
    s.SistemaSalvato = false;
    s.DescrizioneSistema = descrizione.toStdString();
    SvuotaGriglia(c);
    const std::int32_t R = s.Ridotte.capacita();
    s.ImpostaPannello(2, "Condizionate:  " + FormatoMigliaia(s.NumCondizionate));
    s.ImpostaPannello(3, "Ridotte:  " + FormatoMigliaia(R));
    s.ImpostaPannello(4, "Costo Sistema (€): " + FormatoEuro(static_cast<Denaro>(R) * s.CostoColonna));
    MsgBox(QStringLiteral("Sistema applicato correttamente!"), Pulsanti::OK, Icona::Information);
}

} // namespace quintora
