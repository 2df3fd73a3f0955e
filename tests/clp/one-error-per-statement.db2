-- A body whose first statement is wrong: the processor sends the procedure as one
-- statement, and the server refuses it once.
CREATE PROCEDURE p ()
LANGUAGE SQL
BEGIN
  DECLARE x INT DEFAULT;
  SET x = 1;
  SET x = x + 1;
  INSERT INTO t VALUES (x);
END@
CALL p ()@
