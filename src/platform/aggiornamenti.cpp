/*
 * Verifies a signed version file and runs the new-version check on top of it.
 * ControllaAggiornamenti reads update.txt, downloads the version file it names, and hands that
 * file to VerificaFileVersione, which checks a detached libsodium signature over the part
 * ScomponiFileVersione separates as signed. Only a verified version strictly newer than the
 * program's goes on to the installer, whose SHA-256 Sha256FileUguale compares with the one the
 * version file carries, once before the question and once after. Every failing step ends in
 * NessunaOfferta and shows nothing.
 */
#include "platform/aggiornamenti.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <sodium.h>

#include "engine/core/versione.h"
#include "platform/cartella.h"
#include "platform/rete.h"

namespace quintora {

namespace {

// Version files are a few hundred bytes, update.txt three short lines: anything much larger is
// not one.
constexpr qint64 MassimoFileVersione = 64 * 1024;
constexpr qint64 MassimoFileAggiornamenti = 64 * 1024;

// Decodes hex into exactly `lunghezza` bytes. The length is checked first: a 32-byte key needs
// exactly 64 digits, so 63 or 65 are refused at once. With no characters to ignore, any non-hex
// digit stops the decoding early, and the `letti` check then refuses it.
bool esadecimale(const QByteArray& testo, unsigned char* destinazione, std::size_t lunghezza) {
    if (static_cast<std::size_t>(testo.size()) != lunghezza * 2) return false;
    std::size_t letti = 0;
    return sodium_hex2bin(destinazione, lunghezza, testo.constData(), static_cast<std::size_t>(testo.size()), nullptr,
                          &letti, nullptr) == 0 &&
           letti == lunghezza;
}

} // namespace

std::optional<VersioneVerificata> VerificaFileVersione(const QString& percorso, const QString& chiavePubblicaHex) {
    if (sodium_init() < 0) return std::nullopt;
    unsigned char chiave[crypto_sign_PUBLICKEYBYTES];
    // The key is decoded before the file is opened, so a bad key refuses without reading anything.
    if (!esadecimale(chiavePubblicaHex.trimmed().toLatin1(), chiave, sizeof chiave)) return std::nullopt;

    QFile file;
    if (!ApriFileProgramma(file, percorso, MassimoFileVersione)) return std::nullopt;
    const QByteArray contenuto = file.readAll();
    // The signature covers only `contenutoFirmato`; the version and the installer hash are taken
    // from the split file and are trusted only because that part verifies.
    const auto parti = ScomponiFileVersione(std::string_view(contenuto.constData(), static_cast<std::size_t>(contenuto.size())));
    if (!parti) return std::nullopt;

    unsigned char firma[crypto_sign_BYTES];
    if (!esadecimale(QByteArray::fromStdString(parti->firmaHex), firma, sizeof firma)) return std::nullopt;
    // Succeeds (returns 0) only when the signature matches both this key and these exact bytes.
    if (crypto_sign_verify_detached(firma, reinterpret_cast<const unsigned char*>(parti->contenutoFirmato.data()),
                                    parti->contenutoFirmato.size(), chiave) != 0)
        return std::nullopt;
    // The version text is not checked for readability here; LeggiVersioneFile adds that check.
    return VersioneVerificata{QString::fromStdString(parti->versione), QString::fromStdString(parti->sha256Update)};
}

QString LeggiVersioneFile(const QString& percorso, const QString& chiavePubblicaHex) {
    const auto v = VerificaFileVersione(percorso, chiavePubblicaHex);
    // A correctly signed file whose version text LeggiTestoVersione can't read yields an empty
    // text as well.
    if (!v || !LeggiTestoVersione(v->versione.toStdString())) return {};
    return v->versione;
}

bool Sha256FileUguale(const QString& percorso, const QString& sha256Hex) {
    QFile file;
    if (!ApriFileProgramma(file, percorso)) return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&file)) return false;
    // The hash is hex-encoded in lower case; the expected value is trimmed and compared ignoring
    // case.
    return QString::fromLatin1(h.result().toHex()).compare(sha256Hex.trimmed(), Qt::CaseInsensitive) == 0;
}

EsitoControlloAggiornamenti ControllaAggiornamenti(const ParametriControlloAggiornamenti& p) {
    using Esito = EsitoControlloAggiornamenti;
    const QString cartella = p.cartellaProgramma;
    QFile elenco;
    if (!ApriFileProgramma(elenco, cartella + QLatin1Char('/') + QLatin1String(NomeFileAggiornamenti), MassimoFileAggiornamenti))
        return Esito::NessunaOfferta;
    QStringList righe;
    while (!elenco.atEnd()) {
        // Each read takes at most 4095 bytes, so a longer line comes back in pieces, each counted
        // as a line.
        QByteArray riga = elenco.readLine(4096);
        if (riga.endsWith('\n')) riga.chop(1);
        if (riga.endsWith('\r')) riga.chop(1);
        righe << QString::fromLocal8Bit(riga).trimmed();
        // A fourth line refuses the whole file, and reading stops there.
        if (righe.size() > 3) return Esito::NessunaOfferta;
        // Keeps the main window responsive while the file is read.
        QCoreApplication::processEvents();
    }
    elenco.close();
    if (righe.size() < 2 || !NomeFileSemplice(righe[1].toStdString())) return Esito::NessunaOfferta;

    // A failed download leaves an earlier version file in place, which is checked as well.
    const QString fileVersione = cartella + QLatin1Char('/') + righe[1] + QLatin1String(".upd");
    OpzioniScaricamento scaricamento;
    scaricamento.scadenzaMs = ScadenzaControlloVersione;
    ScaricaFile(righe[0], fileVersione, MassimoFileVersione, scaricamento);
    if (!QFileInfo::exists(fileVersione)) return Esito::NessunaOfferta;

    const auto verificata = VerificaFileVersione(fileVersione, p.chiavePubblicaHex);
    if (!verificata) return Esito::NessunaOfferta;
    // Only a strictly newer version is offered; an equal one is not.
    if (!VersionePiuRecente(verificata->versione.toStdString(), p.versioneProgramma.toStdString()))
        return Esito::NessunaOfferta;

    const QString installatore = cartella + QLatin1Char('/') + QLatin1String(NomeInstallatore);
    // Checked before asking, so the question is never put for an installer that is missing or
    // differs from the signed hash.
    if (!Sha256FileUguale(installatore, verificata->sha256Update)) return Esito::NessunaOfferta;

    const QString titolo = QStringLiteral("Quintora3");
    const QString domanda = QStringLiteral("nuova versione disponibile di ") + titolo + QStringLiteral("\r\n") +
                            QStringLiteral("Aggiornare adesso?");
    // With no `chiedi` callback, the check counts as a refusal.
    if (!p.chiedi || !p.chiedi(domanda, titolo)) return Esito::OffertaRifiutata;

    // The installer may have changed while the question was open.
    if (!Sha256FileUguale(installatore, verificata->sha256Update)) return Esito::NessunaOfferta;
    // With no `avvia` hook, the installer starts detached, with no arguments and the program
    // folder as its working directory.
    const bool avviato = p.avvia ? p.avvia(installatore) : QProcess::startDetached(installatore, {}, cartella);
    return avviato ? Esito::InstallatoreAvviato : Esito::NessunaOfferta;
}

} // namespace quintora
