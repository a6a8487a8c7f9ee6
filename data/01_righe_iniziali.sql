-- Initial rows of the tables that ship with one row (or a few).
BEGIN;

INSERT INTO costo (costocol) VALUES (1);

INSERT INTO commenti (commento3) VALUES (
'Quintora 3.0

Il programma per chi gioca sistemi al SuperEnalotto:
scegli i numeri del pronostico, sviluppali in colonne,
filtrale con le condizioni, riducile, stampale
sulle schedine e controllale dopo ogni estrazione.

L''archivio delle estrazioni, con ritardi e frequenze
dei numeri, ti aiuta a preparare il prossimo sistema.

Il gioco è vietato ai minori di 18 anni
e può causare dipendenza patologica.
Gioca con moderazione.

Buona fortuna!');

INSERT INTO Stampante (marginesuperiore, marginesinistro, passoorizzontale, passoverticale)
VALUES (23.82, 9, 4.5, 2.57);

INSERT INTO Vincite (sei, cinquepiuuno, cinque, quattro, tre, due, sommavinta, sommaspesa)
VALUES (0, 0, 0, 0, 0, 0, 0, 0);

-- Results server, matrices package and the public key of version files ('' = not set);
-- how to set them: README, "Settings: results server and new-version check".
INSERT INTO impostazioni (chiave, valore) VALUES ('indirizzo_risultati', '');
INSERT INTO impostazioni (chiave, valore) VALUES ('indirizzo_matrici', '');
INSERT INTO impostazioni (chiave, valore) VALUES ('chiave_pubblica_versione', '');

COMMIT;
