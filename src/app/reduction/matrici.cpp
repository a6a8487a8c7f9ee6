#include "app/reduction/matrici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>

#include "app/conditions/preparazione.h"
#include "app/core/contesto.h"
#include "app/core/form2.h"
#include "app/core/visualizzazione.h"
#include "engine/core/formato.h"
#include "engine/persistence/file_matrice.h"
#include "engine/reduction/sistemi_predefiniti.h"
#include "engine/reduction/verifica_matrici.h"
#include "platform/archivio_zip.h"
#include "platform/blocco_file.h"
#include "platform/cartella.h"
#include "platform/database.h"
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

// Whether a file of the package, once extracted, passes the library check (taking its work from
// `lavoro`) and is one the program's own reader accepts; `motivo` says why not
// ("10N_G5.mtr rifiutato: la garanzia non è rispettata").
bool matriceAccettata(const QString& percorso, const QString& nome, std::uint64_t& lavoro, QString& motivo) {
    QFile f;
    QString perche;
    std::string errore;
    bool ok = ApriFileProgramma(f, percorso, LimiteVoceMatrici, &perche);
    if (ok) {
        const QByteArray testo = f.readAll();
        ok = f.error() == QFileDevice::NoError &&
             VerificaFileLibreriaMatrici(nome.toStdString(), std::string_view(testo.constData(), static_cast<std::size_t>(testo.size())),
                                         lavoro, errore);
    } else {
        errore = perche.toStdString();
    }
    if (ok) {
        const SistemaCruciverba* s = cruciverbaDelFile(nome);
        ok = s ? ControllaFileMatrice(percorsoLocale(percorso), TipoMatrice::Cruciverba, s->numeri, s->colonne, errore)
               : ControllaFileMatrice(percorsoLocale(percorso), TipoMatrice::Riduzione, 0, 0, errore);
    }
    if (!ok) {
        motivo = nome + QStringLiteral(" rifiutato: ") + QString::fromStdString(errore);
        qWarning("Pacchetto delle matrici: %s", qPrintable(motivo));
    }
    return ok;
}

struct OsservatorePassi {
    std::function<void(int)> f;
    int contati = 0;
};

OsservatorePassi& osservatore() {
    static OsservatorePassi o;
    return o;
}

// Before each change of the disk that an install makes.
void passo() {
    OsservatorePassi& o = osservatore();
    if (o.f) o.f(++o.contati);
}

std::function<void(const QString&)>& osservatoreSincronizzazioni() {
    static std::function<void(const QString&)> f;
    return f;
}

bool rinomina(const QString& da, const QString& a) {
    passo();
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

// Brings a file's content, or a folder's entries (their names, after a move), to disk: false when
// the system can't. A file system that can't flush a folder (EINVAL) has nothing to flush.
bool sincronizza(const QString& percorso, bool cartella = true) {
    const int fd = ::open(QFile::encodeName(percorso).constData(),
                          O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (cartella ? O_DIRECTORY : 0));
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || (cartella && errno == EINVAL);
    ::close(fd);
    if (ok && osservatoreSincronizzazioni()) osservatoreSincronizzazioni()(percorso);
    return ok;
}

// Where an install into `cartella` works, beside it: `nuove` holds the package's files until they
// move in, `vecchie` the files they replace, and `registro` says, once every new file has been
// checked, which files the install moves and which way it goes.
struct Appoggio {
    QString cartella, radice, nuove, vecchie, registro;
    explicit Appoggio(const QString& c)
        : cartella(c), radice(QFileInfo(c).dir().filePath(QString::fromLatin1(CartellaAppoggioMatrici))),
          nuove(radice + QStringLiteral("/nuove")), vecchie(radice + QStringLiteral("/vecchie")),
          registro(radice + QStringLiteral("/installazione")) {}
    QString in(const QString& cartella, const QString& nome) const { return cartella + QLatin1Char('/') + nome; }
};

// The way an install goes: forward (the new files in, the replaced ones aside) or back.
enum class Verso { Avanti, Indietro };

const QLatin1String ParolaAvanti("avanti"), ParolaIndietro("indietro");

// Writes the record: the way, then the names, one a line. It replaces the previous one whole.
bool scriviRegistro(const Appoggio& a, Verso verso, const QStringList& nomi) {
    passo();
    QSaveFile f(a.registro);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray testo = verso == Verso::Avanti ? QByteArray("avanti\n") : QByteArray("indietro\n");
    for (const QString& n : nomi) testo += QFile::encodeName(n) + '\n';
    // On disk, content and name, before any file moves the way it says.
    return f.write(testo) == testo.size() && f.commit() && sincronizza(a.registro, false) && sincronizza(a.radice);
}

// Reads the record; false when there is none or it is not one this program wrote.
bool leggiRegistro(const Appoggio& a, Verso& verso, QStringList& nomi) {
    QFile f;
    if (!ApriFileProgramma(f, a.registro, 64 * 1024)) return false;
    QStringList righe = QFile::decodeName(f.readAll()).split(QLatin1Char('\n'));
    if (righe.isEmpty() || righe.takeLast() != QString()) return false;
    if (righe.isEmpty() || (righe[0] != ParolaAvanti && righe[0] != ParolaIndietro)) return false;
    verso = righe.takeFirst() == ParolaAvanti ? Verso::Avanti : Verso::Indietro;
    for (const QString& n : righe)
        if (!VoceDelPacchettoMatrici(n)) return false;
    nomi = righe;
    return true;
}

// Moves the files `nomi` the way `verso` says, from wherever an earlier run left each of them; every
// move is one rename, so that a run stopped anywhere can be run again:
//  - forward, a file still in `nuove` goes in, the file it replaces aside into `vecchie` first
//    (unless already there);
//  - back, in reverse order, a file no longer in `nuove` comes out of `cartella` back there, and
//    the file set aside for it goes back in.
//
// `fallito`, when given, names the file whose move failed (empty: `cartella` itself could not be made).
bool sposta(const Appoggio& a, Verso verso, const QStringList& nomi, QString* fallito = nullptr) {
    auto fallisci = [fallito](const QString& nome) {
        if (fallito) *fallito = nome;
        return false;
    };
    if (!cartellaVera(a.cartella) && (occupato(a.cartella) || !QDir().mkdir(a.cartella))) return fallisci({});
    if (verso == Verso::Avanti) {
        for (const QString& n : nomi) {
            if (!occupato(a.in(a.nuove, n))) continue;
            const QString destinazione = a.in(a.cartella, n);
            if (cartellaVera(destinazione)) return fallisci(n);
            if (occupato(destinazione) && !occupato(a.in(a.vecchie, n)) && !rinomina(destinazione, a.in(a.vecchie, n)))
                return fallisci(n);
            if (!rinomina(a.in(a.nuove, n), destinazione)) return fallisci(n);
        }
    } else {
        for (auto n = nomi.crbegin(); n != nomi.crend(); ++n) {
            const QString destinazione = a.in(a.cartella, *n);
            if (!occupato(a.in(a.nuove, *n)) && occupato(destinazione) && !cartellaVera(destinazione) &&
                !rinomina(destinazione, a.in(a.nuove, *n)))
                return fallisci(*n);
            if (occupato(a.in(a.vecchie, *n)) && !rinomina(a.in(a.vecchie, *n), destinazione)) return fallisci(*n);
        }
    }
    sincronizza(a.cartella);
    sincronizza(a.nuove);
    sincronizza(a.vecchie);
    return true;
}

// Brings the files `nomi` to where the record's way `verso` leads; when forward fails (a move the
// system refuses), records the way back and goes back. False when even that fails: everything
// then stays for the next try. `nuova` tells which library is in place; `fallito`, when given,
// names the file whose move forward failed.
bool completa(const Appoggio& a, Verso verso, const QStringList& nomi, bool& nuova, QString* fallito = nullptr) {
    nuova = verso == Verso::Avanti && sposta(a, Verso::Avanti, nomi, fallito);
    if (nuova) return true;
    if (verso == Verso::Avanti) scriviRegistro(a, Verso::Indietro, nomi);
    return sposta(a, Verso::Indietro, nomi);
}

QStringList voci(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Removes the folder of an install that is complete, one way or the other: what `vecchie` holds
// (replaced by the new files), then the record, then the rest. In that order a stop anywhere leaves
// nothing that a recovery could move the wrong way.
bool sgombra(const Appoggio& a) {
    for (const QString& n : voci(a.vecchie)) {
        passo();
        if (!QFile::remove(a.in(a.vecchie, n))) return false;
    }
    if (occupato(a.registro)) {
        passo();
        if (!QFile::remove(a.registro)) return false;
    }
    if (!occupato(a.radice)) return true;
    passo();
    return QDir(a.radice).removeRecursively();
}

// Finishes or undoes an interrupted install, with the lock held. Without a record the install
// stopped before its files were all checked: the files set aside by an older way of installing,
// if any, go back.
bool riprendi(const Appoggio& a) {
    if (!occupato(a.radice)) return true;
    if (!cartellaVera(a.radice)) {  // a file or a link in its place: removed, never followed
        passo();
        return QFile::remove(a.radice);
    }
    Verso verso = Verso::Indietro;
    QStringList nomi;
    if (!leggiRegistro(a, verso, nomi)) {
        verso = Verso::Indietro;
        nomi.clear();
        for (const QString& cartella : {a.nuove, a.vecchie})
            for (const QString& n : voci(cartella))
                if (VoceDelPacchettoMatrici(n) && !nomi.contains(n)) nomi << n;
    }
    bool nuova = false;
    if (!nomi.isEmpty() && !completa(a, verso, nomi, nuova)) {
        qWarning("Aggiornamento delle matrici interrotto: non è stato possibile né completarlo né annullarlo");
        return false;
    }
    return sgombra(a);
}

// Why a package holds no matrix at its root: the first entry that would be a matrix of the library
// were it there lies in a folder of it (as `zip -r` of a folder makes it: "matrici/07N_G3.mtr"),
// or its path leads out of the folder ("../07N_G3.mtr"), said after the package's name or the
// entry's and a colon; empty when no entry would be a matrix.
QString matriciFuoriDallaRadice(const QString& nomePacchetto, const QStringList& voci) {
    for (const QString& voce : voci) {
        const QString v = QString(voce).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const qsizetype barra = v.lastIndexOf(QLatin1Char('/'));
        if (barra < 0 || !VoceDelPacchettoMatrici(v.mid(barra + 1))) continue;
        if (PosizioneVoce(voce) == PosizioneVoceZip::Fuori) return voce + QStringLiteral(": porta fuori dalla cartella");
        return nomePacchetto + QStringLiteral(": le matrici sono nella cartella %1 del pacchetto e non alla sua radice")
                                   .arg(v.left(barra + 1));
    }
    return {};
}

// Why an install was left for the next recovery, as the last line of its reason.
const QString RipresaAlProssimoAvvio =
    QStringLiteral("Annullamento non riuscito: alcune matrici possono essere già state sostituite; il programma "
                   "completerà o annullerà l'aggiornamento al prossimo avvio.");

// Unpacks the package into `nuove`, checks its files, and flushes them to disk; false with `motivo`.
bool prepara(const Appoggio& a, const QString& pacchetto, QStringList& nomi, QString& motivo) {
    const QString nomePacchetto = QFileInfo(pacchetto).fileName();
    QStringList nelPacchetto;
    ErroreZip errore;
    bool estratto = NomiVociZip(pacchetto, nelPacchetto, &errore);
    if (estratto)
        estratto = EstraiZip(pacchetto, a.nuove, {LimiteEspansoMatrici, LimiteVoceMatrici, LimiteVociMatrici},
                             VoceDelPacchettoMatrici, &errore);
    if (!estratto) {
        motivo = (errore.voce.isEmpty() ? nomePacchetto : errore.voce) + QStringLiteral(": ") + errore.motivo;
        return false;
    }
    nomi = voci(a.nuove);
    if (nomi.isEmpty()) {
        // Matrices in a folder of the package would not be where the program reads them.
        motivo = matriciFuoriDallaRadice(nomePacchetto, nelPacchetto);
        if (motivo.isEmpty()) motivo = nomePacchetto + QStringLiteral(": non contiene matrici da installare (file .mtr o .cru)");
        return false;
    }
    std::uint64_t lavoro = LavoroVerificaPacchetto;
    for (const QString& n : nomi)
        if (!matriceAccettata(a.in(a.nuove, n), n, lavoro, motivo)) return false;
    // Every file on disk, and the folders that hold them, before the record says they are the
    // library to be: a power cut after it must find them whole.
    for (const QString& n : nomi)
        if (!sincronizza(a.in(a.nuove, n), false)) {
            motivo = n + QStringLiteral(": impossibile scriverlo su disco");
            return false;
        }
    if (!sincronizza(a.nuove) || !sincronizza(a.vecchie) || !sincronizza(a.radice) ||
        !sincronizza(QFileInfo(a.radice).path())) {
        motivo = QString::fromLatin1(CartellaAppoggioMatrici) + QStringLiteral(": impossibile scriverla su disco");
        return false;
    }
    return true;
}

// The install proper, with the lock held; `motivo` says why it failed.
bool installa(const QString& pacchetto, const QString& cartella, QString& motivo) {
    const Appoggio a(cartella);
    const QString nomeCartella = QFileInfo(cartella).fileName();
    if (!riprendi(a)) {
        motivo = QStringLiteral("Un aggiornamento precedente, interrotto, non si è potuto completare né annullare: il "
                                "programma riproverà al prossimo avvio.");
        return false;
    }
    const bool cartellaNuova = !occupato(cartella);
    bool registrato = false, ok = false;
    try {
        passo();
        ok = QDir().mkpath(a.nuove) && QDir().mkpath(a.vecchie) && (!cartellaNuova || QDir().mkdir(cartella)) &&
             cartellaVera(cartella);
        QStringList nomi;
        if (!ok)
            motivo = (cartellaVera(cartella) ? QString::fromLatin1(CartellaAppoggioMatrici) : nomeCartella) +
                     QStringLiteral(": impossibile creare la cartella");
        else
            ok = prepara(a, pacchetto, nomi, motivo);
        // From here the install goes forward whatever stops it, or back when a move fails.
        registrato = ok && scriviRegistro(a, Verso::Avanti, nomi);
        if (ok && !registrato)
            motivo = QFileInfo(pacchetto).fileName() + QStringLiteral(": impossibile registrare l'installazione su disco");
        if (registrato) {
            QString fallito;
            const bool completato = completa(a, Verso::Avanti, nomi, ok, &fallito);
            if (!ok) {
                motivo = (fallito.isEmpty() ? nomeCartella + QStringLiteral(": impossibile creare la cartella")
                                            : fallito + QStringLiteral(": impossibile metterlo nella cartella ") + nomeCartella);
                motivo += completato ? QStringLiteral(", l'aggiornamento è stato annullato")
                                     : QStringLiteral("\r") + RipresaAlProssimoAvvio;
            }
            if (!completato) return false;  // left for the next recovery
        }
        ok = ok && registrato;
    } catch (const std::bad_alloc&) {
        motivo = QStringLiteral("Memoria esaurita");
        if (registrato) {
            motivo += QStringLiteral("\r") + RipresaAlProssimoAvvio;
            return false;  // the record stays for the next recovery
        }
        ok = false;
    }
    if (!sgombra(a)) return ok;
    if (!ok && cartellaNuova) QDir().rmdir(cartella);
    return ok;
}

// installa() as the outcome of an update; `motivo`, when given, says why it failed.
EsitoPacchettoMatrici installaConEsito(const QString& pacchetto, const QString& cartella, QString* motivo) {
    QString perche;
    const bool installato = installa(pacchetto, cartella, perche);
    if (!installato && motivo) *motivo = perche;
    return installato ? EsitoPacchettoMatrici::Aggiornato : EsitoPacchettoMatrici::NonAggiornato;
}

QString percorsoBlocco(const QString& cartella) {
    return QFileInfo(cartella).dir().filePath(QString::fromLatin1(BloccoAggiornamentoMatrici));
}

// Takes the lock of the updates into `cartella`: Aggiornato when taken.
EsitoPacchettoMatrici prendiBlocco(BloccoFile& blocco, const QString& cartella) {
    switch (blocco.prendi(percorsoBlocco(cartella))) {
    case EsitoBlocco::Preso: return EsitoPacchettoMatrici::Aggiornato;
    case EsitoBlocco::Occupato: return EsitoPacchettoMatrici::InCorso;
    case EsitoBlocco::Impossibile: break;
    }
    return EsitoPacchettoMatrici::NonAggiornato;
}

} // namespace

bool VoceDelPacchettoMatrici(const QString& nome) {
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.startsWith(QLatin1Char('.')))
        return false;
    return nome.endsWith(QLatin1String(".mtr")) || nome.endsWith(QLatin1String(".cru"));
}

EsitoPacchettoMatrici InstallaPacchettoMatrici(const QString& pacchetto, const QString& cartella, QString* motivo) {
    BloccoFile blocco;
    const EsitoPacchettoMatrici preso = prendiBlocco(blocco, cartella);
    if (preso != EsitoPacchettoMatrici::Aggiornato) return preso;
    return installaConEsito(pacchetto, cartella, motivo);
}

bool RiprendiInstallazioneMatrici(const QString& cartella) {
    // Nothing left behind: no lock to take (the program folder may even be read-only).
    if (!occupato(Appoggio(cartella).radice)) return true;
    BloccoFile blocco;
    if (prendiBlocco(blocco, cartella) != EsitoPacchettoMatrici::Aggiornato) return false;
    try {
        return riprendi(Appoggio(cartella));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void ImpostaPassiInstallazioneMatrici(std::function<void(int passo)> passo) { osservatore() = {std::move(passo), 0}; }

void ImpostaSincronizzazioniMatrici(std::function<void(const QString& percorso)> sincronizzato) {
    osservatoreSincronizzazioni() = std::move(sincronizzato);
}

EsitoPacchettoMatrici AggiornaPacchettoMatrici(const QString& connessione, const OpzioniScaricamento& scaricamento,
                                               QString* motivo, const std::function<void()>& verifica) {
    const auto indirizzo = ValoreImpostazione(connessione, QString::fromLatin1(ImpostazioneIndirizzoMatrici));
    if (!indirizzo || indirizzo->trimmed().isEmpty()) {
        if (motivo) *motivo = QStringLiteral("L'indirizzo del pacchetto delle matrici non è impostato.");
        return EsitoPacchettoMatrici::NonAggiornato;
    }
    // The download too: two instances would write the same package file.
    BloccoFile blocco;
    const EsitoPacchettoMatrici preso = prendiBlocco(blocco, CartellaMatrici());
    if (preso != EsitoPacchettoMatrici::Aggiornato) return preso;
    const QString pacchetto = PercorsoProgramma(QString::fromLatin1(NomePacchettoMatrici));
    const RisultatoScaricamento scaricato = ScaricaFile(indirizzo->trimmed(), pacchetto, LimitePacchettoMatrici, scaricamento);
    if (scaricato.esito == EsitoScaricamento::Interrotto) return EsitoPacchettoMatrici::Interrotto;
    if (scaricato.esito == EsitoScaricamento::Rifiutato && motivo)
        *motivo = QString::fromLatin1(NomePacchettoMatrici) + QStringLiteral(": ") + scaricato.errore;
    else if (scaricato.esito == EsitoScaricamento::NonScaricato && motivo)
        *motivo = QStringLiteral("Il pacchetto delle matrici non si è potuto scaricare (%1).").arg(scaricato.errore);
    if (!scaricato || !QFileInfo::exists(pacchetto)) return EsitoPacchettoMatrici::NonAggiornato;
    if (verifica) verifica();
    const EsitoPacchettoMatrici esito = installaConEsito(pacchetto, CartellaMatrici(), motivo);
    QFile::remove(pacchetto);
    return esito;
}

EsitoPacchettoMatrici AggiornaPacchettoMatriciConAvanzamento(Contesto& c, QString* motivo) {
    c.sistema().Interrompi = false;
    Form2* f2 = c.carica<Form2>();
    f2->ImpostaTitolo(QStringLiteral("Aggiornamento delle matrici"), QStringLiteral("Interrompi"));
    f2->NascondiContatori();
    f2->Label1->setText(QStringLiteral("Scaricamento in corso..."));
    f2->ImpostaMassimo(0);  // until the answer says how long it is
    f2->setWindowModality(Qt::ApplicationModal);
    InterruzioneRete interruzione;
    QObject::connect(f2, &Form2::interruzioneChiesta, &interruzione, &InterruzioneRete::interrompi);
    OpzioniScaricamento scaricamento;
    scaricamento.avanzamento = [f2](qint64 ricevuti, qint64 attesi) { f2->Segna(ricevuti, attesi); };
    scaricamento.interruzione = &interruzione;
    f2->Mostra();
    // The check of the package can't be stopped: the box says it runs, its stop button off.
    const auto verifica = [f2] {
        f2->Label1->setText(QStringLiteral("Verifica delle matrici in corso..."));
        f2->axButton1->setEnabled(false);
        f2->repaint();
    };
    const EsitoPacchettoMatrici esito = AggiornaPacchettoMatrici(NomeConnessioneArchivio, scaricamento, motivo, verifica);
    c.scarica<Form2>();
    return esito;
}

bool DisattivaCondizioniPerSistema(Contesto& c) {
    return ChiediDisattivaCondizioni(
        c, QStringLiteral("Ci sono delle condizioni attive, per applicare questo sistema verranno disattive.\rProseguire?"));
}

void ConcludiSistemaApplicato(Contesto& c, const QString& descrizione) {
    Sistema& s = c.sistema();
    c.AnnunciaColonneCambiate();
    s.SistemaSalvato = false;
    s.DescrizioneSistema = descrizione.toStdString();
    SvuotaGriglia(c);
    const std::int32_t R = s.Ridotte.capacita();
    s.ImpostaPannello(2, "Condizionate:  " + FormatoMigliaia(s.NumCondizionate));
    s.ImpostaPannello(3, "Ridotte:  " + FormatoMigliaia(R));
    s.ImpostaPannello(4, TestoCostoSistema(s));
    MsgBox(QStringLiteral("Sistema applicato correttamente!"), Pulsanti::OK, Icona::Information);
}

} // namespace quintora
