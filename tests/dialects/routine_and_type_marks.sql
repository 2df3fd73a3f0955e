-- Procedures and types version 8 takes, written so that 11.5's wider rules for them (any
-- parameter type, SQL PL's types after CREATE TYPE .. AS, a compiled body) must read no
-- token further than version 8 does: FOR BIT DATA's block of a parameter's type, a
-- structured type's list and the end of an external procedure stay where 8 marks them.
CREATE PROCEDURE p1 (IN a CHAR(6), IN b INT, OUT c VARCHAR(10) , INOUT d CHAR(10) FOR BIT DATA,
                     IN e SYSIBM.VARCHAR(20), IN f LONG VARCHAR FOR BIT DATA, IN g CHARACTER VARYING(5),
                     IN h BLOB, IN i CLOB(1M), IN j TIMESTAMP, IN k CHAR(3))
  LANGUAGE SQL
BEGIN
  SET c = a;
END;
CREATE PROCEDURE p2 (OUT lang CHAR(8))
  DYNAMIC RESULT SETS 0
  LANGUAGE SQL
l1: BEGIN
  SET lang = 'SQL';
END l1;
CREATE PROCEDURE p3 (INOUT op INTEGER, IN flag VARCHAR(10) , IN lsn CHAR(10) FOR BIT DATA)
  LANGUAGE C PARAMETER STYLE GENERAL WITH NULLS FENCED MODIFIES SQL DATA
  EXTERNAL NAME 'p3lib!p3';
CREATE PROCEDURE p4 ()
  EXTERNAL NAME 'p4lib!p4' LANGUAGE C PARAMETER STYLE GENERAL;
CREATE PROCEDURE s1.p5 (IN a INTEGER, OUT b VARCHAR(100), INOUT c DECIMAL(5,2))
  LANGUAGE SQL
BEGIN
  SET b = 'x';
END;
CREATE PROCEDURE s1.p6() LANGUAGE JAVA EXTERNAL PARAMETER STYLE JAVA;
CREATE PROCEDURE s1.p7 /* the parameters */ (IN a INTEGER) LANGUAGE SQL
BEGIN
END;
CREATE TYPE address AS (street VARCHAR(30), city VARCHAR(20)) MODE DB2SQL;
CREATE TYPE s1.person AS (name VARCHAR(40), born DATE) NOT FINAL MODE DB2SQL;
CREATE TYPE s1.employee UNDER s1.person AS (salary DECIMAL(9, 2)) MODE DB2SQL;
CREATE TYPE note AS
  -- the list after a comment
  (body VARCHAR(100)) MODE DB2SQL;
CREATE TYPE pt AS (x INT, y INT) MODE DB2SQL;
