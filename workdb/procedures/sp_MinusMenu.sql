-- Removes the stored menu rows of a module that its last update did not write.
-- @IDMod int
DELETE FROM toolSysMenu WHERE IDMod = @IDMod AND wsk = 0
