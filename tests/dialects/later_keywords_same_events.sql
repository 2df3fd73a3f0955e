-- Statements version 8 takes, written so that 11.5 must decide on the words it added
-- (modules, variables, types, INCLUDE NULL KEYS, compound labels, DECLARE SECTION)
-- without reading a token further than version 8 does: every mark of each statement
-- stays in its place.
CREATE TABLE module (variable INT NOT NULL, type VARCHAR(20), body CHAR(1));
CREATE TABLE t2 (a INT, b VARCHAR(2048) FOR BIT DATA, c VARCHAR(10));
CREATE UNIQUE INDEX ix1 ON module (variable) INCLUDE (type);
CREATE UNIQUE INDEX ix2 ON module (variable) INCLUDE (body) ALLOW REVERSE SCANS;
CREATE INDEX ix3 ON t2 (a, b DESC) PCTFREE 10;
CREATE DISTINCT TYPE money AS DECIMAL(9, 2) WITH COMPARISONS;
CREATE VIEW v1 (a) AS SELECT variable FROM module WHERE type = 'x';
CREATE SEQUENCE s1 START WITH 1 INCREMENT BY 1;
ALTER TABLE module ADD COLUMN publish INT;
ALTER TABLE t2 ALTER COLUMN b SET DATA TYPE VARCHAR(4000) ALTER COLUMN c SET DATA TYPE VARCHAR(40);
ALTER SEQUENCE s1 RESTART;
DROP INDEX ix3;
DROP TABLE t2;
DROP VIEW v1;
SELECT module.variable, type, body FROM module WHERE variable > 1 ORDER BY type;
INSERT INTO module (variable, type) VALUES (1, 'a'), (2, 'b');
UPDATE module SET type = 'c' WHERE variable = 2;
DELETE FROM module WHERE variable = 1;
BEGIN ATOMIC
  DECLARE v INT DEFAULT 0;
  SET v = v + 1;
END;
l1: BEGIN ATOMIC
  UPDATE module SET body = 'y';
END l1;
COMMENT ON TABLE module IS 'modules';
GRANT SELECT ON module TO PUBLIC;
BEGIN DECLARE SECTION;
END DECLARE SECTION;
ALTER TABLE module ALTER COLUMN type SET DATA TYPE VARCHAR(40);
COMMIT;
