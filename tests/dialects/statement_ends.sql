-- Statements whose last clause version 8 ends without reading a token further, where
-- 11.5's clause could go on (the locks after a row's isolation, the options of a table
-- space in any order): their start and end marks and the options' block stay in place.
SELECT a INTO :h FROM t WHERE a = 1 WITH CS;
SELECT a INTO :h FROM t WHERE a = 1 WITH RR;
SELECT a, b INTO :h1, :h2 FROM t WITH UR;
SELECT a INTO :h FROM t WITH CS /* read stability is enough */;
SELECT a INTO :h FROM t WITH UR -- any row
;
CREATE REGULAR TABLESPACE ts1 MANAGED BY SYSTEM USING ('/a')
  EXTENTSIZE 16 DROPPED TABLE RECOVERY ON;
CREATE TABLESPACE ts2 MANAGED BY DATABASE USING (FILE '/b' 100) DROPPED TABLE RECOVERY OFF;
SELECT a INTO :h FROM t WITH RS
