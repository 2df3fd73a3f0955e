-- Comments version 8 takes on tables named like the objects 11.5 comments on, and on
-- aliases and packages: 11.5 tells its new targets from the words after the keyword
-- without changing what these report.
COMMENT ON variable (c1 IS 'x', c2 IS 'y');
COMMENT ON module.t (c1 IS 'x');
COMMENT ON xsrobject (c1 IS 'x');
COMMENT ON ALIAS a3 IS 'x';
COMMENT ON ALIAS s.a4 IS 'x';
COMMENT ON PACKAGE s.p2 IS 'x';
COMMENT ON PACKAGE p3 IS 'x';
ALTER TABLE t1 ADD COLUMN rename INT;
