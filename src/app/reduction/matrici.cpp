#include "app/reduction/matrici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/conditions/preparazione.h"
#include "app/core/contesto.h"
#include "app/core/visualizzazione.h"
#include "app/core/finestre_spoglio.h"
#include "engine/core/formato.h"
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

QString CartellaMatrici() { return PercorsoProgramma(QStringLiteral("matrici")); }

bool LeggiListaMatrici(const QString& cartella, QList<VoceMatrice>& voci, QString& errore) {
    voci.clear();
    const QStringList nomi = QDir(cartella).entryList(QDir::Files, QDir::Name);
    for (const QString& nome : nomi) {
        if (!nome.endsWith(QLatin1String(".mtr"), Qt::CaseSensitive)) continue;
        QFile f(cartella + QLatin1Char('/') + nome);
        if (!f.open(QIODevice::ReadOnly)) {
            errore = nome + QStringLiteral(": ") + f.errorString();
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

bool NomeFileMatrice(const QString& nome) {
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.startsWith(QLatin1Char('.')))
        return false;
    return nome.size() > 4 && (nome.endsWith(QLatin1String(".mtr")) || nome.endsWith(QLatin1String(".cru")));
}

EsitoPacchettoMatrici AggiornaPacchettoMatrici(const QString& connessione) {
    const auto indirizzo = ValoreImpostazione(connessione, QString::fromLatin1(ImpostazioneIndirizzoMatrici));
    if (!indirizzo || indirizzo->trimmed().isEmpty()) return EsitoPacchettoMatrici::NonScaricato;
    const QString pacchetto = PercorsoProgramma(QString::fromLatin1(NomePacchettoMatrici));
    const bool scaricato = ScaricaFile(indirizzo->trimmed(), pacchetto, LimitePacchettoMatrici);
    if (!scaricato || !QFileInfo::exists(pacchetto)) return EsitoPacchettoMatrici::NonScaricato;

    const EsitoZip esito = DecomprimiZip(
        pacchetto, CartellaMatrici(),
        [](const QString& testo, const QString& titolo) { MsgBox(testo, Pulsanti::OK, Icona::Critical, titolo); },
        LimiteZipPredefinito, NomeFileMatrice);
    QFile::remove(pacchetto);
    return esito == EsitoZip::Estratto ? EsitoPacchettoMatrici::Aggiornato : EsitoPacchettoMatrici::NonEstratto;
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
