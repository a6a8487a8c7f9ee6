/*
 * Extracts zip archives with libzip in two passes. The first pass looks at every entry: it skips
 * those `accetta` rejects, classifies each name with percorsoSicuro, refuses symbolic links, and
 * checks the entry count and the declared sizes. Nothing is written until all of them pass. The
 * second pass creates the folders, checks that each parent resolves inside the target, and writes
 * each file through QSaveFile while counting the bytes actually written. EstraiZip opens the
 * archive and resolves the target; DecomprimiZip adds folder creation and the message; the Errore
 * functor fills ErroreZip.
 */
#include "platform/archivio_zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

#include "platform/messaggi.h"

namespace quintora {

namespace {

// One entry that passed the first pass, kept for writing in the second.
struct Voce {
    zip_uint64_t indice;
    QString relativo;  // cleaned, '/'-separated, never leaving the folder
    bool cartella;
    QString nome;      // as stored
};

// An entry's name as a path inside the target folder: '/' and '\' both separate folders, as zip
// tools on either system write them.
struct Percorso {
    PosizioneVoceZip esito;
    QString relativo;  // when Dentro: cleaned, '/'-separated, never empty
};

// Parts named ".." are counted but never cancel a name: "../x" is Fuori (nothing before it),
// "a/../../x" is Fuori (the second ".." has only one name before it), and "a/../b" is NonAmmessa.
// Empty parts and "." are dropped, so "./a//b" becomes "a/b".
Percorso percorsoSicuro(const QString& nome) {
    if (nome.startsWith(QLatin1Char('/')) || nome.startsWith(QLatin1Char('\\'))) return {PosizioneVoceZip::Fuori, {}};
    QStringList parti;
    int risalite = 0;  // ".." parts, each leaving a folder named before it
    const QStringList pezzi = QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString& p : pezzi) {
        if (p.isEmpty() || p == QLatin1String(".")) continue;
        if (p == QLatin1String("..")) {
            // Above the folder: out of it. Inside it, still no name a file can have.
            if (parti.size() <= risalite) return {PosizioneVoceZip::Fuori, {}};
            ++risalite;
            continue;
        }
        // A drive or a stream name elsewhere, control characters: no name for a file here.
        const bool nonAmmesso = std::any_of(p.cbegin(), p.cend(), [](QChar c) {
            return c == QLatin1Char(':') || c.unicode() < 0x20 || c.unicode() == 0x7f;
        });
        if (nonAmmesso) return {PosizioneVoceZip::NonAmmessa, {}};
        parti << p;
    }
    // Any ".." left, even one that stays inside, or nothing left at all (as in "" or "./"), is
    // refused.
    if (risalite > 0 || parti.isEmpty()) return {PosizioneVoceZip::NonAmmessa, {}};
    return {PosizioneVoceZip::Dentro, parti.join(QLatin1Char('/'))};
}

// The Unix mode sits in the high 16 bits of the external attributes. An entry written by another
// system, or whose attributes can't be read, is not taken for a link.
bool collegamentoSimbolico(zip_t* archivio, zip_uint64_t i) {
    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (zip_file_get_external_attributes(archivio, i, 0, &sistema, &attributi) != 0) return false;
    return sistema == ZIP_OPSYS_UNIX && ((attributi >> 16) & S_IFMT) == S_IFLNK;
}

bool dentro(const QString& radice, const QString& percorso) {
    // The separator is added so that "/a/bc" does not count as inside "/a/b".
    return percorso == radice || percorso.startsWith(radice + QLatin1Char('/'));
}

// "32 MiB", or the bytes when not a whole number of MiB.
QString dimensione(qint64 byte) {
    constexpr qint64 MiB = 1024 * 1024;
    // 33554432 bytes gives "32 MiB"; 1000 gives "1000 byte".
    return byte % MiB == 0 ? QStringLiteral("%1 MiB").arg(byte / MiB) : QStringLiteral("%1 byte").arg(byte);
}

// Sets the reason of a failure and returns false.
struct Errore {
    ErroreZip* dove;
    bool operator()(const QString& voce, const QString& motivo) const {
        // With no ErroreZip to fill, only false is returned.
        if (dove) *dove = {voce, motivo};
        return false;
    }
};

const QString Danneggiato = QStringLiteral("archivio danneggiato");
const QString NonScritto = QStringLiteral("impossibile scriverlo su disco");
const QString Fuori = QStringLiteral("porta fuori dalla cartella");
const QString NomeNonAmmesso = QStringLiteral("nome non ammesso per un file");

bool estrai(zip_t* archivio, const QString& radice, const LimitiZip& limiti,
            const std::function<bool(const QString& nome)>& accetta, const Errore& errore) {
    const zip_int64_t n = zip_get_num_entries(archivio, 0);
    if (n < 0) return errore({}, Danneggiato);
    const QString oltreIlTotale = QStringLiteral("più di %1 una volta estratto").arg(dimensione(limiti.totale));
    const QString oltreLaVoce = QStringLiteral("più di %1").arg(dimensione(limiti.voce));

    // Check every entry before writing anything.
    std::vector<Voce> voci;
    qint64 totale = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(n); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archivio, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) return errore({}, Danneggiato);
        const QString nome = QString::fromUtf8(st.name);
        // Unchosen entries are skipped before their names are checked, so a bad name among them
        // does not refuse the archive.
        if (accetta && !accetta(nome)) continue;
        const Percorso percorso = percorsoSicuro(nome);
        if (percorso.esito == PosizioneVoceZip::Fuori) return errore(nome, Fuori);
        if (percorso.esito == PosizioneVoceZip::NonAmmessa) return errore(nome, NomeNonAmmesso);
        const QString& relativo = percorso.relativo;
        if (collegamentoSimbolico(archivio, i)) return errore(nome, QStringLiteral("è un collegamento simbolico"));
        // A folder entry is told only by its trailing separator.
        const bool cartella = nome.endsWith(QLatin1Char('/')) || nome.endsWith(QLatin1Char('\\'));
        // Counted before adding, and folders count too: with `voci` at 3, the fourth kept entry is
        // refused.
        if (static_cast<qint64>(voci.size()) >= limiti.voci)
            return errore({}, QStringLiteral("più di %1 file da estrarre").arg(limiti.voci));
        if (!cartella) {
            if (!(st.valid & ZIP_STAT_SIZE)) return errore(nome, Danneggiato);
            // Compared before adding: a declared size may be anything up to 2^64 - 1.
            if (st.size > static_cast<zip_uint64_t>(limiti.voce)) return errore(nome, oltreLaVoce);
            // `limiti.totale - totale` never goes negative, because totale never exceeds the
            // limit. With a 2 GiB limit and 1.5 GiB already declared, a 600 MiB entry is refused.
            if (st.size > static_cast<zip_uint64_t>(limiti.totale - totale)) return errore({}, oltreIlTotale);
            totale += static_cast<qint64>(st.size);
        }
        voci.push_back({i, relativo, cartella, nome});
    }

    QDir base(radice);
    qint64 scritti = 0;
    for (const Voce& v : voci) {
        const QString destinazione = radice + QLatin1Char('/') + v.relativo;
        const QString genitore = v.cartella ? destinazione : QFileInfo(destinazione).path();
        // mkpath creates every missing folder of the path, relative to the resolved target.
        if (!base.mkpath(v.cartella ? v.relativo : QFileInfo(v.relativo).path()))
            return errore(v.nome, QStringLiteral("impossibile crearne la cartella"));
        // A folder already in place might be a link pointing elsewhere.
        if (!dentro(radice, QFileInfo(genitore).canonicalFilePath())) return errore(v.nome, Fuori);
        if (v.cartella) continue;

        // A link in the file's place is removed, so the new file replaces the link and is not
        // written through it; a folder in its place refuses the entry.
        const QFileInfo esistente(destinazione);
        if (esistente.isSymLink()) {
            if (!QFile::remove(destinazione)) return errore(v.nome, NonScritto);
        } else if (esistente.isDir()) {
            return errore(v.nome, QStringLiteral("al suo posto c'è una cartella"));
        }

        zip_file_t* voce = zip_fopen_index(archivio, v.indice, 0);
        if (!voce) return errore(v.nome, QStringLiteral("dati danneggiati"));
        QSaveFile file(destinazione);
        bool ok = file.open(QIODevice::WriteOnly);
        QString perche = NonScritto;
        QString chi = v.nome;
        char buffer[64 * 1024];
        qint64 scrittiVoce = 0;
        // Reads until zip_fread returns 0 at the end of the entry, or a negative value on damaged
        // data.
        while (ok) {
            const zip_int64_t letti = zip_fread(voce, buffer, sizeof buffer);
            if (letti < 0) {
                ok = false;
                perche = QStringLiteral("dati danneggiati");
            }
            if (letti <= 0) break;
            scritti += letti;
            scrittiVoce += letti;
            // Catches an entry holding more than it declared: the entry's own limit is checked
            // first, then the total, whose failure names no entry.
            if (scrittiVoce > limiti.voce) {
                ok = false;
                perche = oltreLaVoce;
            } else if (scritti > limiti.totale) {
                ok = false;
                chi.clear();
                perche = oltreIlTotale;
            } else if (file.write(buffer, letti) != letti) {
                ok = false;
            }
        }
        // Closed on every path before the result is reported.
        zip_fclose(voce);
        if (!ok) return errore(chi, perche);
        // The temporary file is renamed onto the destination only here; a QSaveFile destroyed
        // without commit discards it.
        if (!file.commit()) return errore(v.nome, NonScritto);
    }
    return true;
}

} // namespace

PosizioneVoceZip PosizioneVoce(const QString& nome) { return percorsoSicuro(nome).esito; }

bool NomiVociZip(const QString& zip, QStringList& nomi, ErroreZip* errore) {
    const Errore fallisci{errore};
    nomi.clear();
    int codice = 0;
    zip_t* archivio = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &codice);
    if (!archivio) return fallisci({}, QStringLiteral("non è un archivio zip leggibile"));
    const zip_int64_t n = zip_get_num_entries(archivio, 0);
    bool ok = n >= 0;
    for (zip_uint64_t i = 0; ok && i < static_cast<zip_uint64_t>(n); ++i) {
        const char* nome = zip_get_name(archivio, i, 0);
        ok = nome != nullptr;
        if (ok) nomi << QString::fromUtf8(nome);
    }
    // Closes the archive without writing anything back.
    zip_discard(archivio);
    // Returns true on success; on failure, `nomi` still holds the names read before the failing
    // entry.
    return ok || fallisci({}, Danneggiato);
}

bool EstraiZip(const QString& zip, const QString& cartella, const LimitiZip& limiti,
               const std::function<bool(const QString& nome)>& accetta, ErroreZip* errore) {
    const Errore fallisci{errore};
    int codice = 0;
    zip_t* archivio = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &codice);
    if (!archivio) return fallisci({}, QStringLiteral("non è un archivio zip leggibile"));
    // The canonical path resolves links and is empty when the folder is missing; every
    // inside-check compares against it.
    const QString radice = QFileInfo(cartella).canonicalFilePath();
    const bool ok = !radice.isEmpty() && QFileInfo(radice).isDir()
                        ? estrai(archivio, radice, limiti, accetta, fallisci)
                        : fallisci({}, QStringLiteral("la cartella in cui estrarlo non c'è"));
    zip_discard(archivio);
    return ok;
}

EsitoZip DecomprimiZip(const QString& zip, const QString& cartella, const SegnalaErrore& segnala, qint64 limite,
                       const std::function<bool(const QString& nome)>& accetta) {
    auto fallisci = [&] {
        if (segnala) segnala(QString::fromUtf8(MessaggioUnzipFallito), TitoloProgramma);
        return EsitoZip::Fallito;
    };
    const QFileInfo infoCartella(cartella);
    if (!infoCartella.isDir()) {
        // Fails when the path exists but is not a folder; mkdir creates only the last level.
        if (infoCartella.exists() || !QDir().mkdir(cartella)) return fallisci();
    }
    // Checked after the folder is created, so a missing archive still leaves the folder in place.
    if (!QFileInfo::exists(zip)) return EsitoZip::ArchivioAssente;
    // The same `limite` caps both the total and each entry; the entry count is left unlimited.
    return EstraiZip(zip, cartella, {limite, limite}, accetta) ? EsitoZip::Estratto : fallisci();
}

} // namespace quintora
