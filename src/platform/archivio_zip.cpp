#include "platform/archivio_zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

#include "platform/messaggi.h"

namespace quintora {

namespace {

struct Voce {
    zip_uint64_t indice;
    QString relativo;  // cleaned, '/'-separated, never leaving the folder
    bool cartella;
};

// The entry name as a path inside the target folder, or empty when it would leave it.
QString percorsoSicuro(const QString& nome) {
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.startsWith(QLatin1Char('\\'))) return {};
    QStringList parti;
    const QStringList pezzi = QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString& p : pezzi) {
        if (p.isEmpty() || p == QLatin1String(".")) continue;
        if (p == QLatin1String("..") || p.contains(QLatin1Char(':')) || p.contains(QChar(0))) return {};
        parti << p;
    }
    return parti.join(QLatin1Char('/'));
}

bool collegamentoSimbolico(zip_t* archivio, zip_uint64_t i) {
    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (zip_file_get_external_attributes(archivio, i, 0, &sistema, &attributi) != 0) return false;
    return sistema == ZIP_OPSYS_UNIX && ((attributi >> 16) & S_IFMT) == S_IFLNK;
}

bool dentro(const QString& radice, const QString& percorso) {
    return percorso == radice || percorso.startsWith(radice + QLatin1Char('/'));
}

bool estrai(zip_t* archivio, const QString& radice, const LimitiZip& limiti,
            const std::function<bool(const QString& nome)>& accetta) {
    const zip_int64_t n = zip_get_num_entries(archivio, 0);
    if (n < 0) return false;

    // Check every entry before writing anything.
    std::vector<Voce> voci;
    qint64 totale = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(n); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archivio, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) return false;
        const QString nome = QString::fromUtf8(st.name);
        if (accetta && !accetta(nome)) continue;
        const QString relativo = percorsoSicuro(nome);
        if (relativo.isEmpty() || collegamentoSimbolico(archivio, i)) return false;
        const bool cartella = nome.endsWith(QLatin1Char('/')) || nome.endsWith(QLatin1Char('\\'));
        if (static_cast<qint64>(voci.size()) >= limiti.voci) return false;
        if (!cartella) {
            if (!(st.valid & ZIP_STAT_SIZE)) return false;
            // Compared before adding: a declared size may be anything up to 2^64 - 1.
            if (st.size > static_cast<zip_uint64_t>(limiti.voce) || st.size > static_cast<zip_uint64_t>(limiti.totale - totale))
                return false;
            totale += static_cast<qint64>(st.size);
        }
        voci.push_back({i, relativo, cartella});
    }

    QDir base(radice);
    qint64 scritti = 0;
    for (const Voce& v : voci) {
        const QString destinazione = radice + QLatin1Char('/') + v.relativo;
        const QString genitore = v.cartella ? destinazione : QFileInfo(destinazione).path();
        if (!base.mkpath(v.cartella ? v.relativo : QFileInfo(v.relativo).path())) return false;
        // A folder already in place might be a link pointing elsewhere.
        if (!dentro(radice, QFileInfo(genitore).canonicalFilePath())) return false;
        if (v.cartella) continue;

        const QFileInfo esistente(destinazione);
        if (esistente.isSymLink()) {
            if (!QFile::remove(destinazione)) return false;
        } else if (esistente.isDir()) {
            return false;
        }

        zip_file_t* voce = zip_fopen_index(archivio, v.indice, 0);
        if (!voce) return false;
        QSaveFile file(destinazione);
        bool ok = file.open(QIODevice::WriteOnly);
        char buffer[64 * 1024];
        qint64 scrittiVoce = 0;
        while (ok) {
            const zip_int64_t letti = zip_fread(voce, buffer, sizeof buffer);
            if (letti < 0) ok = false;
            if (letti <= 0) break;
            scritti += letti;
            scrittiVoce += letti;
            if (scritti > limiti.totale || scrittiVoce > limiti.voce || file.write(buffer, letti) != letti) ok = false;
        }
        zip_fclose(voce);
        if (!ok || !file.commit()) return false;
    }
    return true;
}

} // namespace

bool EstraiZip(const QString& zip, const QString& cartella, const LimitiZip& limiti,
               const std::function<bool(const QString& nome)>& accetta) {
    int errore = 0;
    zip_t* archivio = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &errore);
    if (!archivio) return false;
    const QString radice = QFileInfo(cartella).canonicalFilePath();
    const bool ok = !radice.isEmpty() && QFileInfo(radice).isDir() && estrai(archivio, radice, limiti, accetta);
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
        if (infoCartella.exists() || !QDir().mkdir(cartella)) return fallisci();
    }
    if (!QFileInfo::exists(zip)) return EsitoZip::ArchivioAssente;
    return EstraiZip(zip, cartella, {limite, limite}, accetta) ? EsitoZip::Estratto : fallisci();
}

} // namespace quintora
