-- Where the next archive update starts reading the results pages: the date of the last draw listed
-- by the last page an update read whole. The shipped archive was gathered from the pages up to its
-- own last draw.
INSERT OR REPLACE INTO impostazioni (chiave, valore)
SELECT 'ultima_estrazione_pagine', max(estrazione) FROM sestine;
