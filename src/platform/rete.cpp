#include "platform/rete.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/formato.h"
#include "engine/persistence/file_sicuro.h"
#include "platform/decompressione.h"

namespace quintora {

namespace {

int timeoutMs = 10'000;
int scadenzaMs = 60'000;

bool indirizzoAccettato(const QUrl& u) {
    const QString schema = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (schema == QLatin1String("http") || schema == QLatin1String("https"));
}

QNetworkRequest richiesta(const QUrl& u) {
    QNetworkRequest r(u);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    r.setRawHeader("Cache-Control", "no-cache");
    r.setRawHeader("Pragma", "no-cache");
    // Asked for as it is: a body that Qt inflated on the fly could be cut short without a word, its
    // declared length being the compressed one. A server that compresses all the same is inflated
    // here, to the end of its stream (Decompressione).
    r.setRawHeader("Accept-Encoding", "identity");
    r.setTransferTimeout(timeoutMs);
    return r;
}

int statoHTTP(QNetworkReply* reply) {
    const QVariant v = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return v.isValid() ? v.toInt() : 0;
}

// Errors of the connection or of the transfer itself, as opposed to an HTTP status that Qt also
// reports as an error (404, 500 ...).
bool erroreDiTrasferimento(QNetworkReply::NetworkError e) {
    return e != QNetworkReply::NoError &&
           (e < QNetworkReply::ContentAccessDenied || e == QNetworkReply::ProtocolFailure ||
            e == QNetworkReply::ProtocolUnknownError || e == QNetworkReply::ProtocolInvalidOperationError);
}

// Why a transfer failed, in the player's words: a message shows it. Qt's own texts are English, so
// a cause without words of its own is told by its code.
QString testoErrore(QNetworkReply* reply) {
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("collegamento rifiutato dal server");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("collegamento chiuso dal server prima della fine");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("server non trovato");
    // The silence time-out of the request ends it as cancelled.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return QStringLiteral("tempo scaduto");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("collegamento sicuro non riuscito");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError: return QStringLiteral("rete non disponibile");
    case QNetworkReply::TooManyRedirectsError: return QStringLiteral("troppi rinvii ad altri indirizzi");
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("rinvio da un indirizzo sicuro (https) a uno non sicuro (http)");
    case QNetworkReply::ProxyConnectionRefusedError: return QStringLiteral("collegamento rifiutato dal proxy");
    case QNetworkReply::ProxyConnectionClosedError: return QStringLiteral("collegamento chiuso dal proxy prima della fine");
    case QNetworkReply::ProxyNotFoundError: return QStringLiteral("proxy non trovato");
    case QNetworkReply::ProxyTimeoutError: return QStringLiteral("tempo scaduto nel collegamento al proxy");
    case QNetworkReply::ProxyAuthenticationRequiredError: return QStringLiteral("il proxy chiede un'autenticazione");
    // A redirect to an address of another kind (ftp:, file: ...).
    case QNetworkReply::ProtocolUnknownError: return QStringLiteral("rinvio a un indirizzo che non è http o https");
    case QNetworkReply::ProtocolFailure: return QStringLiteral("risposta del server non valida");
    // Qt's name for the status 400 and the like: the server took the request for a wrong one.
    case QNetworkReply::ProtocolInvalidOperationError:
        return statoHTTP(reply) > 0 ? QStringLiteral("il server ha respinto la richiesta con l'errore %1").arg(statoHTTP(reply))
                                    : QStringLiteral("il server ha respinto la richiesta");
    default: return QStringLiteral("errore di rete (codice %1)").arg(static_cast<int>(reply->error()));
    }
}

QString decodifica(const QByteArray& corpo, const QByteArray& tipo) {
    QByteArray charset = "UTF-8";
    for (const QByteArray& parte : tipo.split(';')) {
        const QByteArray p = parte.trimmed();
        if (p.toLower().startsWith("charset=")) charset = p.mid(8).trimmed().replace('"', "");
    }
    QStringDecoder dec(charset.constData());
    if (!dec.isValid()) dec = QStringDecoder(QStringDecoder::Utf8);
    return dec.decode(corpo);
}

bool codificaCompressa(const QByteArray& c) { return c == "gzip" || c == "x-gzip" || c == "deflate"; }

struct Trasferimento {
    bool completato = false;
    bool fineVerificata = false;  // the body's end was told by the answer itself, not by a closed connection
    bool interrotto = false;  // stopped by the user
    int stato = 0;
    QByteArray tipo;
    QString errore;
};

// One GET that ends by `scadenza` ms at the latest. The body of a 200 answer goes to `ricevi` piece
// by piece as it arrives (an inflated body one block at a time), and its progress to `avanzamento`;
// more than `limite` bytes, on the wire or once inflated, `ricevi` returning false, or the user's
// stop through `interruzione` stops the transfer. Completed only when the whole answer arrived: no
// network error, no stop, and as many bytes as the answer declared.
Trasferimento trasferisci(const QUrl& u, qint64 scadenza, qint64 limite,
                          const std::function<bool(QByteArrayView)>& ricevi,
                          const std::function<void(qint64, qint64)>& avanzamento = {},
                          const InterruzioneRete* interruzione = nullptr) {
    Trasferimento t;
    if (interruzione && interruzione->interrotta()) {
        t.interrotto = true;
        t.errore = QStringLiteral("interrotto");
        return t;
    }
    QNetworkAccessManager rete;
    QNetworkReply* reply = rete.get(richiesta(u));
    QString interrotto;  // why we stopped the transfer ourselves
    qint64 ricevuti = 0;
    auto ferma = [&](const QString& perche) {
        if (interrotto.isEmpty()) interrotto = perche;
        reply->abort();
    };
    // The length the answer declared for the bytes on the wire (compressed ones included).
    auto dichiarata = [&]() -> qint64 {
        const QVariant v = reply->header(QNetworkRequest::ContentLengthHeader);
        return v.isValid() ? v.toLongLong() : -1;
    };
    auto codifica = [&] { return reply->rawHeader("Content-Encoding").trimmed().toLower(); };
    std::unique_ptr<Decompressione> inflatore;  // made when the answer says it is compressed
    // The limit as the player reads numbers: 8.388.608, whatever the desktop's locale.
    const QString byteLimite = QString::fromStdString(FormatoMigliaia(limite)) + QStringLiteral(" byte");
    const QString oltreIlLimite = QStringLiteral("risposta oltre il limite di ") + byteLimite;
    const QString nonScritti = QStringLiteral("dati non scritti");
    // Every body is counted against the limit and the declared length, whatever the status; only
    // the body of a 200 answer is kept. An inflated body counts against the limit as well, block by
    // block as it comes out, however small the compressed piece.
    auto leggi = [&] {
        if (!interrotto.isEmpty() || !reply->isOpen()) return;
        const QByteArray dati = reply->readAll();
        if (dati.isEmpty()) return;
        ricevuti += dati.size();
        if (ricevuti > limite) return ferma(oltreIlLimite);
        if (statoHTTP(reply) != 200) return;
        if (!inflatore) {
            if (!ricevi(dati)) return ferma(nonScritti);
        } else {
            switch (inflatore->inflata(dati, ricevi)) {
            case EsitoInflazione::Inflati: break;
            case EsitoInflazione::NonValidi: return ferma(QStringLiteral("dati compressi non validi"));
            case EsitoInflazione::OltreIlLimite: return ferma(oltreIlLimite);
            case EsitoInflazione::Fermata: return ferma(nonScritti);
            }
        }
        if (avanzamento) avanzamento(ricevuti, dichiarata());
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        if (dichiarata() > limite)
            return ferma(QStringLiteral("risposta dichiarata oltre il limite di ") + byteLimite);
        // Each answer of a chain of redirects has its own headers: the last one's count.
        const QByteArray c = codifica();
        inflatore.reset(codificaCompressa(c) ? new Decompressione(c, limite) : nullptr);
        if (!c.isEmpty() && c != "identity" && !codificaCompressa(c)) {
            ferma(QStringLiteral("codifica della risposta non gestita: %1").arg(QString::fromLatin1(c)));
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, leggi);
    if (interruzione) {
        QObject::connect(interruzione, &InterruzioneRete::richiesta, reply, [&] {
            t.interrotto = true;
            ferma(QStringLiteral("interrotto"));
        });
    }

    QTimer orologio;
    orologio.setSingleShot(true);
    QObject::connect(&orologio, &QTimer::timeout, reply, [&] { ferma(QStringLiteral("tempo scaduto")); });
    orologio.start(static_cast<int>(std::min<qint64>(scadenza, std::numeric_limits<int>::max())));
    if (!reply->isFinished()) {
        QEventLoop ciclo;
        QObject::connect(reply, &QNetworkReply::finished, &ciclo, &QEventLoop::quit);
        // With a stop button the user's input goes through (to the modal box that has it).
        ciclo.exec(interruzione ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    orologio.stop();
    leggi();

    t.stato = statoHTTP(reply);
    t.tipo = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const qint64 attesi = dichiarata();
    if (!interrotto.isEmpty()) {
        t.errore = interrotto;
    } else if (t.stato <= 0 || erroreDiTrasferimento(reply->error())) {
        t.errore = testoErrore(reply);
    } else if (attesi >= 0 && ricevuti != attesi) {
        t.errore = QStringLiteral("trasferimento interrotto: %1 byte di %2").arg(ricevuti).arg(attesi);
    } else if (t.stato == 200 && inflatore && !inflatore->finita()) {
        t.errore = QStringLiteral("trasferimento interrotto: dati compressi senza la loro fine");
    } else {
        t.completato = true;
        // Told by the answer: its declared length, or the end of an HTTP/2 stream. A body that
        // just stops when the connection closes could have been cut anywhere, and so could a
        // chunked one: Qt may take a connection closed before the last chunk as the end of the
        // body. The end of a gzip member tells nothing either, however many members came: the
        // connection may have closed just before the next one.
        t.fineVerificata = attesi >= 0 || reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
    }
    if (!t.completato) t.stato = 0;
    reply->deleteLater();
    return t;
}

} // namespace

void ImpostaTimeoutRete(int millisecondi) { timeoutMs = millisecondi > 0 ? millisecondi : 1; }
int TimeoutRete() { return timeoutMs; }
void ImpostaScadenzaRete(int millisecondi) { scadenzaMs = millisecondi > 0 ? millisecondi : 1; }
int ScadenzaRete() { return scadenzaMs; }

void InterruzioneRete::interrompi() {
    if (interrotta_) return;
    interrotta_ = true;
    emit richiesta();
}

RispostaHTTP GetHTML(const QString& url) {
    RispostaHTTP r;
    const QUrl u(url, QUrl::StrictMode);
    if (!indirizzoAccettato(u)) {
        r.errore = QStringLiteral("indirizzo non valido: %1").arg(url);
        return r;
    }
    QByteArray corpo;
    const Trasferimento t = trasferisci(u, scadenzaMs, MassimoPagina, [&corpo](QByteArrayView dati) {
        corpo.append(dati);
        return true;
    });
    r.completata = t.completato;
    r.fineVerificata = t.fineVerificata;
    r.stato = t.stato;
    r.errore = t.errore;
    if (t.completato && t.stato == 200) r.testo = decodifica(corpo, t.tipo);
    return r;
}

RisultatoScaricamento ScaricaFile(const QString& url, const QString& percorso, qint64 limite,
                                  const OpzioniScaricamento& opzioni) {
    RisultatoScaricamento r;
    const QUrl u(url, QUrl::StrictMode);
    if (!indirizzoAccettato(u) || percorso.isEmpty() || limite <= 0) {
        r.errore = QStringLiteral("indirizzo non valido: %1").arg(url);
        return r;
    }
    // The file is one the download makes itself; a link, a named pipe or a device in the target's
    // place is refused as a save refuses them, before anything is asked of the server.
    ScritturaSicura file(QFile::encodeName(percorso).toStdString(), Collegamenti::Rifiutati);
    if (!file.apri()) {
        r.esito = EsitoScaricamento::Rifiutato;
        r.errore = QString::fromStdString(file.errore());
        return r;
    }
    const qint64 scadenza = opzioni.scadenzaMs > 0 ? opzioni.scadenzaMs : scadenzaMs;
    const Trasferimento t = trasferisci(
        u, scadenza, limite,
        [&file](QByteArrayView dati) {
            file.scrivi(std::string_view(dati.constData(), static_cast<std::size_t>(dati.size())));
            return !file.fallita();
        },
        opzioni.avanzamento, opzioni.interruzione);
    // A stop asked while the last bytes arrived still counts: the user said no.
    const bool interrotto = t.interrotto || (opzioni.interruzione && opzioni.interruzione->interrotta());
    if (interrotto || !t.completato || t.stato != 200) {
        file.abbandona();
        r.esito = interrotto ? EsitoScaricamento::Interrotto : EsitoScaricamento::NonScaricato;
        r.errore = interrotto ? QStringLiteral("interrotto") : t.errore.isEmpty() ? QStringLiteral("il server ha risposto con l'errore %1").arg(t.stato) : t.errore;
        return r;
    }
    if (!file.conferma()) {
        r.errore = QString::fromStdString(file.errore());
        return r;
    }
    r.esito = EsitoScaricamento::Scaricato;
    return r;
}

} // namespace quintora
