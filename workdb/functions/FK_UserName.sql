-- dbo.FK_UserName(login): the name under which a login is shown in the notes of a
-- person; the embedded server knows no other name than the login itself.
SELECT ifnull(?1, '')
