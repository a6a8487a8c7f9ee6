CREATE TABLE costo (costocol NUMERIC);
