-- Read marks of news items, picture groups and live items.
CREATE TABLE NewsRecord (id INTEGER PRIMARY KEY, isRead INTEGER, obligate1 INTEGER, obligate2 TEXT);
CREATE TABLE JPicRecord (id INTEGER PRIMARY KEY, isRead INTEGER, obligate1 INTEGER, obligate2 TEXT);
CREATE TABLE LiveRecord (id INTEGER PRIMARY KEY);
